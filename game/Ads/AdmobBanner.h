#pragma once
// AdMob's banner: one banner view at the bottom of the screen, made again at every Init.

#include "Ads/AdsAdapter.h"
#include "Ads/IAdsBanner.h"

class AdmobBanner : public AdsAdapter, public IAdsBanner {
public:
    AdmobBanner() : AdsAdapter("admob", 60, 0) {}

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
    std::unique_ptr<sdk::ads::AdClient> bannerView;
};
