#pragma once
// AppLovin's rewarded ad: as its interstitial, plus the reward.

#include "Ads/AdsAdapter.h"
#include "Ads/IAdsRewarded.h"

class ApplovinRewarded : public AdsAdapter, public IAdsRewarded {
public:
    ApplovinRewarded() : AdsAdapter("applovin", 50, 5) {}

    std::string adUnitId;
    std::function<void()> closed;
    std::function<void()> loaded;

    // The one-time event hook-up; throws when the network is not there.
    void InitRewarded();
    void Init(const std::string& adsId, std::function<void()> onClosed, float retrySeconds,
              std::function<void()> onLoaded, int retryCount) override;
    void Load() override;
    void Show(std::function<void()> reward) override;
    bool IsLoaded() override { return rewardedAd && rewardedAd->IsReady(); }
    void Destroy() override { StopRetry(); }

protected:
    void OnAdEvent(const sdk::ads::AdEvent& event) override;

private:
    bool hooked = false;
    std::unique_ptr<sdk::ads::AdClient> rewardedAd;
};
