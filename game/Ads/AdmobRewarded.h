#pragma once
// AdMob's rewarded ad: a new ad object at every Init.

#include "Ads/FullScreenAdapter.h"
#include "Ads/IAdsRewarded.h"

class AdmobRewarded : public FullScreenAdapter<IAdsRewarded> {
public:
    AdmobRewarded() : FullScreenAdapter("admob", 60, 0, {.newAdEveryInit = true}) {}
    void Show(std::function<void()> reward) override {
        UserEarnedReward = std::move(reward);
        ShowAd();
    }
};
