#pragma once
// The banner waterfall. Each pass walks the layers of the banner configuration from the
// first: all networks of a layer load at once; a time-based layer (time_out >= 1) is
// abandoned after time_out seconds without a banner, a count-based one once its networks
// have failed |time_out| times each. A pass loads anything at all only with the chance
// `ratio`, and the waterfall starts again `spacing` seconds after a timer reset.

#include "Ads/AdsWaterfall.h"
#include "Ads/IAdsBanner.h"

class AdmobBanner;
class ApplovinBanner;
class IronSourceBanner;
class FacebookBanner;

class BannerMannagement : public AdsWaterfall<IAdsBanner> {
public:
    BannerMannagement() : AdsWaterfall("Banner", 1, 60, kReadyOrder) {}

    // True while a game is on screen: banners show only then.
    static inline bool isShowBanner = false;

    engine::Ref<AdmobBanner> admobAds;
    engine::Ref<ApplovinBanner> applovinAds;
    engine::Ref<IronSourceBanner> ironSourceAds;
    engine::Ref<FacebookBanner> facebookAds;

    int ratio = 100;
    float spacing = 60;
    float t = 0;
    bool isTimer = true; // the spacing timer is stopped
    float& tOut = timeOutElapsed;
    bool& isTimeOut = timeOutStopped;
    int& count = failures; // counted failures in the current layer

    void Init(engine::SceneObject& host) override;
    void UpdateData(std::vector<FBLayer> sortedLayers, int passRatio, int restartSeconds);
    void LoadPlatform(std::string_view platform, const std::string& adsId, float retrySeconds, int retryCount,
                      int& failed) override;
    void ResetTimer() override;
    void UpdateTimer() override;

    // Shows the banner of the network IsLoaded names.
    void Show();
    // Hides the banners of every network but `key` ("all": of all four).
    void Dispose(std::string_view key);

protected:
    bool PassDrawn() override;

private:
    // AppLovin's banner never answers: it shows itself.
    static constexpr std::string_view kReadyOrder[] = {"admob", "facebook", "iron_source"};
};
