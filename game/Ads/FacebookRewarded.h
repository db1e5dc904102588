#pragma once
// Audience Network's rewarded video: as its interstitial, plus the reward.

#include "Ads/FullScreenAdapter.h"
#include "Ads/IAdsRewarded.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class FacebookRewarded : public FullScreenAdapter<IAdsRewarded> {
public:
    FacebookRewarded()
        : FullScreenAdapter(
              "facebook", 60, 0,
              {.releaseOnClose = true, .ownLoadedFlag = true, .activityDestroyedCloses = true}) {}

    // The host object the ads belong to (given at creation).
    engine::Ref<engine::SceneObject> host;
    void Show(std::function<void()> reward) override {
        UserEarnedReward = std::move(reward);
        ShowAd();
    }
};
