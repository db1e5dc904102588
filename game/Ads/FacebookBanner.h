#pragma once
// Audience Network's banner: an ad view registered with the ads host object.

#include "Ads/AdsAdapter.h"
#include "Ads/IAdsBanner.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class FacebookBanner : public AdsAdapter, public IAdsBanner {
public:
    FacebookBanner() : AdsAdapter("facebook", 60, 0) {}

    // The host object the ad views belong to (given at creation).
    engine::Ref<engine::SceneObject> host;
    bool isLoaded = false;
    std::string adUnitId;
    std::function<void()> loaded;

    void Init(const std::string& adsId, float retrySeconds, std::function<void()> onLoaded,
              int retryCount) override;
    void Load() override;
    void Destroy() override { StopRetry(); }
    void Dispose() override;
    void Show() override;
    bool IsLoad() override { return isLoaded; }

protected:
    void OnAdEvent(const sdk::ads::AdEvent& event) override;

private:
    std::unique_ptr<sdk::ads::AdClient> adView;
};
