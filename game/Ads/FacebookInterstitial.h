#pragma once
// Audience Network's interstitial: one ad object per unit id, registered with the ads host
// object and released when it closes, or when its page ends without a close.

#include "Ads/FullScreenAdapter.h"
#include "Ads/IAdsInterstitial.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class FacebookInterstitial : public FullScreenAdapter<IAdsInterstitial> {
public:
    FacebookInterstitial()
        : FullScreenAdapter(
              "facebook", 60, 0,
              {.releaseOnClose = true, .ownLoadedFlag = true, .activityDestroyedCloses = true}) {}

    // The host object the ads belong to (given at creation).
    engine::Ref<engine::SceneObject> host;
    void Show() override { ShowAd(); }
};
