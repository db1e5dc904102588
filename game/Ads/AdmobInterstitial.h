#pragma once
// AdMob's interstitial: one ad object per unit id, released when it closes.

#include "Ads/AdsAdapter.h"
#include "Ads/IAdsInterstitial.h"

class AdmobInterstitial : public AdsAdapter, public IAdsInterstitial {
public:
    AdmobInterstitial() : AdsAdapter("admob", 60, 0) {}

    std::string adUnitId;
    std::function<void()> closed;
    std::function<void()> loaded;

    void Init(const std::string& adsId, std::function<void()> onClosed, float retrySeconds,
              std::function<void()> onLoaded, int retryCount) override;
    void Load() override;
    void Show() override;
    bool IsLoaded() override { return interstitial && interstitial->IsReady(); }
    void Destroy() override { StopRetry(); }

protected:
    void OnAdEvent(const sdk::ads::AdEvent& event) override;

private:
    std::unique_ptr<sdk::ads::AdClient> interstitial;
};
