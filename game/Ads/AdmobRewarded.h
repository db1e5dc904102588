#pragma once
// AdMob's rewarded ad: a new ad object at every Init.

#include "Ads/AdsAdapter.h"
#include "Ads/IAdsRewarded.h"

class AdmobRewarded : public AdsAdapter, public IAdsRewarded {
public:
    AdmobRewarded() : AdsAdapter("admob", 60, 0) {}

    std::function<void()> closed;
    std::function<void()> loaded;

    void Init(const std::string& adsId, std::function<void()> onClosed, float retrySeconds,
              std::function<void()> onLoaded, int retryCount) override;
    void Load() override;
    void Show(std::function<void()> reward) override;
    bool IsLoaded() override { return rewardedAd && rewardedAd->IsReady(); }
    void Destroy() override { StopRetry(); }

protected:
    void OnAdEvent(const sdk::ads::AdEvent& event) override;

private:
    std::unique_ptr<sdk::ads::AdClient> rewardedAd;
};
