#pragma once
// AdMob's banner: one banner view at the bottom of the screen, made again at every Init.
// Its retry state is one set for the class.

#include "Ads/BannerAdapter.h"

class AdmobBanner : public BannerAdapter {
public:
    AdmobBanner() : BannerAdapter("admob", {.hideWhenLoaded = true}, sharedRetry) {}

    // Cleared by AdsManagement::Reset.
    static inline RetryState sharedRetry{60, 0};
};
