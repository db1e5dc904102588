#pragma once
// AppLovin's rewarded ad: as its interstitial, plus the reward.

#include "Ads/FullScreenAdapter.h"
#include "Ads/IAdsRewarded.h"

class ApplovinRewarded : public FullScreenAdapter<IAdsRewarded> {
public:
    ApplovinRewarded()
        : FullScreenAdapter("applovin", 50, 5,
                            {.hookedOnce = true, .mutedWhileShown = true, .ownUnitFailuresOnly = true}) {}

    // The one-time event hook-up; throws when the network is not there.
    void InitRewarded() { HookUp(); }
    void Show(std::function<void()> reward) override {
        UserEarnedReward = std::move(reward);
        ShowAd();
    }
};
