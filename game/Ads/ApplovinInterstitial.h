#pragma once
// AppLovin's interstitial. Its events are hooked up once, when the loader creates it, and
// name the unit they are about: failures of another unit than the current one are
// ignored. The network's sound is off while the ad is on screen.

#include "Ads/FullScreenAdapter.h"
#include "Ads/IAdsInterstitial.h"

class ApplovinInterstitial : public FullScreenAdapter<IAdsInterstitial> {
public:
    ApplovinInterstitial()
        : FullScreenAdapter("applovin", 50, 5,
                            {.hookedOnce = true, .mutedWhileShown = true, .ownUnitFailuresOnly = true}) {}

    // The one-time event hook-up; throws when the network is not there.
    void InitInterstitial() { HookUp(); }
    void Show() override { ShowAd(); }
};
