#pragma once
// The interstitial waterfall and the three moments that may show an interstitial: game
// start, partition (between split-screen regions) and backstage (back from the
// background). A layer with time_out < 0 is count-based, any other time-based (0 times
// out at once). An interstitial shows at most once per `spacing` seconds: a running
// spacing timer holds every moment back.

#include "Ads/FullScreenWaterfall.h"
#include "Ads/IAdsInterstitial.h"

class AdmobInterstitial;
class ApplovinInterstitial;
class IronSourceInterstitial;
class FacebookInterstitial;

class InterstitialManagement : public FullScreenWaterfall<IAdsInterstitial> {
public:
    InterstitialManagement() : FullScreenWaterfall("Interstitial", 0, 60, kNetworks) {}

    engine::Ref<AdmobInterstitial> admobAds;
    engine::Ref<ApplovinInterstitial> applovinAds;
    engine::Ref<IronSourceInterstitial> ironSourceAds;
    engine::Ref<FacebookInterstitial> facebookAds;

    int gameStartRatio = 100, partitioRatio = 100, backstageRatio = 100;
    int gameStartTimers = 0, partitionTimers = 0, backstageTimers = 0;
    int timers = 0, number = 0, count = 0; // trigger counters: game start, partition, backstage
    float spacing = 60;
    float t = 0;
    bool isTimer = false; // the spacing timer is stopped: an interstitial may show
    float& tOut = timeOutElapsed;
    bool& istimeOut = timeOutStopped;
    int& count2 = failures; // counted failures in the current layer

    void Init(engine::SceneObject& host) override;
    void UpdateData(std::vector<FBLayer> sortedLayers, int gameStart, int partition, int backstage,
                    int minimumSpacing, int gameStartSkips, int partitionSkips, int backstageSkips);
    void ResetTimer() override;
    void UpdateTimer() override;

    // The moments; each answers whether an interstitial was shown.
    bool ShowInterstitialGameStart() { return Gate(gameStartRatio, gameStartTimers, timers); }
    bool ShowInterstitialPartition() { return Gate(partitioRatio, partitionTimers, number); }
    bool ShowInterstitialBackstage() { return Gate(backstageRatio, backstageTimers, count); }
    bool ShowInterstitial();

private:
    bool Gate(int ratio, int threshold, int& counter);
};
