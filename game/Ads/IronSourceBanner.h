#pragma once
// ironSource's banner: one standard banner at the bottom of the screen.

#include "Ads/AdsAdapter.h"
#include "Ads/IAdsBanner.h"

class IronSourceBanner : public AdsAdapter, public IAdsBanner {
public:
    IronSourceBanner() : AdsAdapter("iron_source", 60, 0) {}

    bool isLoad = false;
    std::function<void()> loaded;

    void Init(const std::string& adsId, float retrySeconds, std::function<void()> onLoaded,
              int retryCount) override;
    void Load() override;
    void Destroy() override { StopRetry(); }
    void Dispose() override;
    void Show() override;
    bool IsLoad() override { return isLoad; }

protected:
    void OnAdEvent(const sdk::ads::AdEvent& event) override;

private:
    std::string placement;
    std::unique_ptr<sdk::ads::AdClient> banner;
};
