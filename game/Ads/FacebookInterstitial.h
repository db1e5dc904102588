#pragma once
// Audience Network's interstitial: one ad object per unit id, registered with the ads host object
// and released when it closes.

#include "Ads/AdsAdapter.h"
#include "Ads/IAdsInterstitial.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class FacebookInterstitial : public AdsAdapter, public IAdsInterstitial {
public:
    FacebookInterstitial() : AdsAdapter("facebook", 60, 0) {}

    // The host object the ads belong to (given at creation).
    engine::Ref<engine::SceneObject> host;
    bool isLoaded = false;
    std::string adUnitId;
    std::function<void()> closed;
    std::function<void()> loaded;

    void Init(const std::string& adsId, std::function<void()> onClosed, float retrySeconds,
              std::function<void()> onLoaded, int retryCount) override;
    void Load() override;
    void Show() override;
    bool IsLoaded() override { return isLoaded; }
    void Destroy() override { StopRetry(); }

protected:
    void OnAdEvent(const sdk::ads::AdEvent& event) override;

private:
    // Releases the ad and forgets its unit id, so the next Init makes a fresh one.
    void Release();
    std::unique_ptr<sdk::ads::AdClient> interstitialAd;
};
