#pragma once
// ironSource's banner: one standard banner at the bottom of the screen, loaded anew by
// every Load. Its retry state is one set for the class.

#include "Ads/BannerAdapter.h"

class IronSourceBanner : public BannerAdapter {
public:
    IronSourceBanner()
        : BannerAdapter("iron_source", {.newBannerEveryLoad = true, .hideWhenLoaded = true}, sharedRetry) {}

    // Cleared by AdsManagement::Reset.
    static inline RetryState sharedRetry{60, 0};
};
