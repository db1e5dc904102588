#pragma once
// Audience Network's banner: an ad view 90 pixels high, registered with the ads host
// object.

#include "Ads/BannerAdapter.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class FacebookBanner : public BannerAdapter {
public:
    FacebookBanner() : BannerAdapter("facebook", {.showLog = "show banner facebook", .height = 90}, 60) {}

    // The host object the ad views belong to (given at creation).
    engine::Ref<engine::SceneObject> host;
    bool& isLoaded = isLoad;
};
