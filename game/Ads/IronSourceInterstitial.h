#pragma once
// ironSource's interstitial: with an empty instance id the network's own interstitial,
// otherwise the demand-only interstitial of that instance.

#include "Ads/AdsAdapter.h"
#include "Ads/IAdsInterstitial.h"

class IronSourceInterstitial : public AdsAdapter, public IAdsInterstitial {
public:
    IronSourceInterstitial() : AdsAdapter("iron_source", 50, 5) {}

    std::string instanceId;
    std::function<void()> closed;
    std::function<void()> loaded;

    // The one-time event hook-up; throws when the network is not there.
    void InitInterstitial();
    void Init(const std::string& adsId, std::function<void()> onClosed, float retrySeconds,
              std::function<void()> onLoaded, int retryCount) override;
    void Load() override;
    void Show() override;
    bool IsLoaded() override { return interstitial && interstitial->IsReady(); }
    void Destroy() override { StopRetry(); }

protected:
    void OnAdEvent(const sdk::ads::AdEvent& event) override;

private:
    bool hooked = false;
    std::unique_ptr<sdk::ads::AdClient> interstitial;
};
