#pragma once
// AppLovin's interstitial. Its events are hooked up once, when the loader creates it, and
// name the unit they are about: answers about another unit than the current one are
// ignored.

#include "Ads/AdsAdapter.h"
#include "Ads/IAdsInterstitial.h"

class ApplovinInterstitial : public AdsAdapter, public IAdsInterstitial {
public:
    ApplovinInterstitial() : AdsAdapter("applovin", 50, 5) {}

    std::string adUnitId;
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
