/*
 * Connects the interstitial waterfall to its networks and decides whether a trigger moment may
 * show an ad. UpdateTimer, run once per fixed step, lets the spacing pass and then sets isTimer.
 * The three moments all go through Gate, which needs that flag, a loaded ad and enough earlier
 * triggers. They share the flag but keep separate trigger counters, so an ad shown for one moment
 * holds the others back too.
 */
#include "Ads/InterstitialManagement.h"

#include "Ads/AdmobInterstitial.h"
#include "Ads/AdsRandom.h"
#include "Ads/ApplovinInterstitial.h"
#include "Ads/FacebookInterstitial.h"
#include "Ads/IronSourceInterstitial.h"
#include "engine/scene/SceneObject.h"

namespace {
constexpr const char* kShowLog[] = {"admobAds 插屏广告", "applovinAds 插屏广告", "ironSourceAds 插屏广告",
                                    "facebookAds 插屏广告"};
} // namespace

void InterstitialManagement::Init(engine::SceneObject& host) {
    Create(host, admobAds, applovinAds, ironSourceAds, facebookAds);
    // The one-time event hook-ups.
    if (!Guarded("applovin", [this] { applovinAds->InitInterstitial(); }))
        engine::Log::Info("applovinAds 插屏 初始化失败");
    if (!Guarded("iron_source", [this] { ironSourceAds->InitInterstitial(); }))
        engine::Log::Info("IronSource 插屏 初始化失败");
}

void InterstitialManagement::UpdateData(std::vector<FBLayer> sortedLayers, int gameStart, int partition,
                                        int backstage, int minimumSpacing, int gameStartSkips,
                                        int partitionSkips, int backstageSkips) {
    layers = std::move(sortedLayers);
    gameStartRatio = gameStart;
    partitioRatio = partition;
    backstageRatio = backstage;
    spacing = static_cast<float>(minimumSpacing);
    gameStartTimers = gameStartSkips;
    partitionTimers = partitionSkips;
    backstageTimers = backstageSkips;
}

void InterstitialManagement::ResetTimer() {
    t = 0;
    tOut = 0;
    isTimer = false;
    istimeOut = false;
}

void InterstitialManagement::UpdateTimer() {
    if (!isTimer) {
        t += engine::Time::fixedDeltaTime;
        if (t > spacing) {
            isTimer = true;
            t = 0;
            // An ad still waiting is kept; only an empty waterfall starts over from its first
            // layer.
            if (IsLoaded() == "none")
                InitStratify();
        }
    }
    StepTimeOut();
}

// The threshold is the number of counted triggers that pass before one may show: with 2, the
// counter goes 0, 1, 2 and the third trigger shows. Triggers held back by the timer or a missing
// ad count as well, so the counter can pass the threshold and the next trigger that meets every
// condition shows at once.
bool InterstitialManagement::Gate(int ratio, int threshold, int& counter) {
    if (AdsRandom::Draw() >= ratio)
        return false; // this trigger does not count
    if (counter >= threshold && IsLoaded() != "none" && isTimer) {
        const bool shown = ShowInterstitial();
        // The counter and the spacing start again even when ShowInterstitial answers false.
        counter = 0;
        t = 0;
        isTimer = false;
        return shown;
    }
    ++counter;
    return false;
}

bool InterstitialManagement::ShowInterstitial() {
    return ShowFirstLoaded(kShowLog, true, [](IAdsInterstitial& adapter) { adapter.Show(); });
}
