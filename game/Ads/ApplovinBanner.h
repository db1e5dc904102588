#pragma once
// AppLovin's banner: an adaptive banner created for a unit id and left to the network,
// which loads and refreshes it by itself; it never reports itself loaded to the loader.

#include "Ads/AdsAdapter.h"
#include "Ads/IAdsBanner.h"

class ApplovinBanner : public AdsAdapter, public IAdsBanner {
public:
    ApplovinBanner() : AdsAdapter("applovin", 60, 0) {}

    std::string adUnitId;

    void Init(const std::string& adsId, float retrySeconds, std::function<void()> onLoaded,
              int retryCount) override;
    void Load() override {}
    void Destroy() override { StopRetry(); }
    void Dispose() override;
    void Show() override;
    bool IsLoad() override { return false; }

protected:
    void OnAdEvent(const sdk::ads::AdEvent& event) override;

private:
    std::unique_ptr<sdk::ads::AdClient> banner;
};
