/*
 * Connects the rewarded waterfall to its networks, restarts it when it runs dry and shows an ad on
 * request. The spacing timer runs from the moment a layer starts (LayerStarted) until a restart,
 * ResetTimer or StopTimers halts it. The time-out timer is stepped beside it.
 */
#include "Ads/RewardedManagement.h"

#include "Ads/AdmobRewarded.h"
#include "Ads/AdsRandom.h"
#include "Ads/ApplovinRewarded.h"
#include "Ads/FacebookRewarded.h"
#include "Ads/IronSourceRewarded.h"
#include "engine/scene/SceneObject.h"

namespace {
constexpr const char* kShowLog[] = {"admobAds 激励广告", "applovinAds 激励广告", "ironSourceAds 激励广告",
                                    "facebookAds 激励广告"};
} // namespace

void RewardedManagement::Init(engine::SceneObject& host) {
    Create(host, admobAds, applovinAds, ironSourceAds, facebookAds);
    // The one-time event hook-ups.
    if (!Guarded("applovin", [this] { applovinAds->InitRewarded(); }))
        engine::Log::Info("applovinAds 激励 初始化失败");
    if (!Guarded("iron_source", [this] { ironSourceAds->InitRewarded(); }))
        engine::Log::Info("!ironSourceAds.InitRewarded");
}

void RewardedManagement::UpdateData(std::vector<FBLayer> sortedLayers, int showRatio, int restartSeconds) {
    layers = std::move(sortedLayers);
    ratio = showRatio;
    spacing = static_cast<float>(restartSeconds);
}

void RewardedManagement::StopTimers() {
    isSpacingTimer = true;
    tSpacing = 0;
}

void RewardedManagement::ResetTimer() {
    t = 0;
    tSpacing = 0;
    isSpacingTimer = true;
    timer = false;
}

void RewardedManagement::UpdateTimer() {
    if (!isSpacingTimer) {
        tSpacing += engine::Time::fixedDeltaTime;
        // Elapsed time keeps growing while an ad is ready, so once the spacing has passed, the
        // first step that finds nothing loaded restarts the waterfall without a further wait.
        if (tSpacing > spacing && IsLoaded() == "none") {
            t = 0;
            tSpacing = 0;
            // Must come before InitStratify: a layer that starts clears this flag through
            // LayerStarted, and setting it afterwards would halt the spacing timer again.
            isSpacingTimer = true;
            timer = false;
            InitStratify();
        }
    }
    StepTimeOut();
}

bool RewardedManagement::ShowRewarded(std::function<void()> reward) {
    if (AdsRandom::Draw() >= ratio)
        return false;
    return ShowFirstLoaded(kShowLog, false, [&reward](IAdsRewarded& adapter) { adapter.Show(reward); });
}
