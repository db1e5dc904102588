#pragma once
// ironSource's interstitial: with an empty instance id the network's own interstitial,
// otherwise the demand-only interstitial of that instance (the unit id).

#include "Ads/FullScreenAdapter.h"
#include "Ads/IAdsInterstitial.h"

class IronSourceInterstitial : public FullScreenAdapter<IAdsInterstitial> {
public:
    IronSourceInterstitial() : FullScreenAdapter("iron_source", 50, 5, {.hookedOnce = true}) {}

    // The one-time event hook-up; throws when the network is not there.
    void InitInterstitial() { HookUp(); }
    void Show() override { ShowAd(); }
};
