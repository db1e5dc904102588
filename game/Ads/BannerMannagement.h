#pragma once
// The banner waterfall. Each pass walks the layers of the banner configuration from the
// first: all networks of a layer load at once; a time-based layer (time_out >= 1) is
// abandoned after time_out seconds without a banner, a count-based one once its networks
// have failed |time_out| times each. A pass loads anything at all only with the chance
// `ratio`, and the waterfall starts again `spacing` seconds after a timer reset.

#include "Ads/FBAds.h"
#include "Ads/IAds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

class AdmobBanner;
class ApplovinBanner;
class IronSourceBanner;
class FacebookBanner;
class IAdsBanner;

class BannerMannagement : public engine::Component, public IAds {
public:
    // True while a game is on screen: banners show only then.
    static inline bool isShowBanner = false;

    engine::Ref<AdmobBanner> admobAds;
    engine::Ref<ApplovinBanner> applovinAds;
    engine::Ref<IronSourceBanner> ironSourceAds;
    engine::Ref<FacebookBanner> facebookAds;

    std::vector<FBLayer> layers;
    int ratio = 100;
    float spacing = 60;
    float t = 0;
    bool isTimer = true; // the spacing timer is stopped
    float timeOut = 60;
    float tOut = 0;
    bool isTimeOut = true; // the time-out timer is stopped

    int layerID = 0;
    int count = 0;       // counted failures in the current layer
    int filedCount = 10; // the failure budget of the current layer

    void Init(engine::SceneObject& host) override;
    void UpdateData(std::vector<FBLayer> sortedLayers, int passRatio, int restartSeconds);
    void InitStratify() override;
    void Stratify(int layer) override;
    void LoadPlatform(std::string_view platform, const std::string& adsId, float retrySeconds, int retryCount,
                      int& failed) override;
    void Destroy() override;
    bool GetNextLayer() override;
    void NextLayer();
    void UpdateCount();
    std::string_view IsLoaded() override;
    void ResetTimer() override;
    void UpdateTimer() override;
    void TimeOut() override;

    // Shows the banner of the network IsLoaded names.
    void Show();
    // Hides the banners of every network but `key` ("all": of all four).
    void Dispose(std::string_view key);

    void OnFixedStep() override { UpdateTimer(); }

private:
    IAdsBanner* Adapter(std::string_view key);
};
