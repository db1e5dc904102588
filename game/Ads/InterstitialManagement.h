#pragma once
// The interstitial waterfall and the three moments that may show an interstitial: game
// start, partition (between split-screen regions) and backstage (back from the
// background). A layer with time_out < 0 is count-based, any other time-based (0 times
// out at once). An interstitial shows at most once per `spacing` seconds: a running
// spacing timer holds every moment back.

#include "Ads/FBAds.h"
#include "Ads/IAds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <vector>

class AdmobInterstitial;
class ApplovinInterstitial;
class IronSourceInterstitial;
class FacebookInterstitial;
class IAdsInterstitial;

class InterstitialManagement : public engine::Component, public IAds {
public:
    engine::Ref<AdmobInterstitial> admobAds;
    engine::Ref<ApplovinInterstitial> applovinAds;
    engine::Ref<IronSourceInterstitial> ironSourceAds;
    engine::Ref<FacebookInterstitial> facebookAds;

    std::vector<FBLayer> layers;
    int gameStartRatio = 100, partitioRatio = 100, backstageRatio = 100;
    int gameStartTimers = 0, partitionTimers = 0, backstageTimers = 0;
    int timers = 0, number = 0, count = 0; // trigger counters: game start, partition, backstage
    float spacing = 60;
    float t = 0;
    bool isTimer = false; // the spacing timer is stopped: an interstitial may show
    float timeOut = 60;
    float tOut = 0;
    bool istimeOut = true; // the time-out timer is stopped

    int layerID = 0;
    int count2 = 0; // counted failures in the current layer
    int filedCount = 10;

    void Init(engine::SceneObject& host) override;
    void UpdateData(std::vector<FBLayer> sortedLayers, int gameStart, int partition, int backstage,
                    int minimumSpacing, int gameStartSkips, int partitionSkips, int backstageSkips);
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

    // The moments; each answers whether an interstitial was shown.
    bool ShowInterstitialGameStart() { return Gate(gameStartRatio, gameStartTimers, timers); }
    bool ShowInterstitialPartition() { return Gate(partitioRatio, partitionTimers, number); }
    bool ShowInterstitialBackstage() { return Gate(backstageRatio, backstageTimers, count); }
    bool ShowInterstitial();
    // Runs when a shown interstitial closes, before the waterfall restarts.
    std::function<void()> adClosed;

    void OnFixedStep() override { UpdateTimer(); }

private:
    bool Gate(int ratio, int threshold, int& counter);
    IAdsInterstitial* Adapter(std::string_view key);
};
