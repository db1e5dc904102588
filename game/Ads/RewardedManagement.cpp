#include "Ads/RewardedManagement.h"

#include "Ads/AdmobRewarded.h"
#include "Ads/AdsGuard.h"
#include "Ads/AdsRandom.h"
#include "Ads/ApplovinRewarded.h"
#include "Ads/FacebookRewarded.h"
#include "Ads/IronSourceRewarded.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

#include <cstdlib>

namespace {
constexpr std::string_view kOrder[] = {"admob", "applovin", "iron_source", "facebook"};
constexpr const char* kShowLog[] = {"admobAds 激励广告", "applovinAds 激励广告", "ironSourceAds 激励广告",
                                    "facebookAds 激励广告"};
} // namespace

void RewardedManagement::Init(engine::SceneObject& host) {
    auto& self = sceneObject();
    admobAds = self.AddComponent<AdmobRewarded>().ref<AdmobRewarded>();
    auto& applovin = self.AddComponent<ApplovinRewarded>();
    applovinAds = applovin.ref<ApplovinRewarded>();
    if (!Guarded("applovin", [&] { applovin.InitRewarded(); }))
        engine::Log::Info("applovinAds 激励 初始化失败");
    auto& ironSource = self.AddComponent<IronSourceRewarded>();
    ironSourceAds = ironSource.ref<IronSourceRewarded>();
    if (!Guarded("iron_source", [&] { ironSource.InitRewarded(); }))
        engine::Log::Info("!ironSourceAds.InitRewarded");
    auto& facebook = self.AddComponent<FacebookRewarded>();
    facebook.host = host.ref();
    facebookAds = facebook.ref<FacebookRewarded>();
    for (std::string_view key : kOrder)
        if (auto* common = dynamic_cast<AdsAdapter*>(Adapter(key)))
            common->updateCount = [self = ref<RewardedManagement>()] {
                if (auto* loader = self.get())
                    loader->UpdateCount();
            };
}

void RewardedManagement::UpdateData(std::vector<FBLayer> sortedLayers, int showRatio, int restartSeconds) {
    layers = std::move(sortedLayers);
    ratio = showRatio;
    spacing = static_cast<float>(restartSeconds);
}

IAdsRewarded* RewardedManagement::Adapter(std::string_view key) {
    if (key == "admob")
        return admobAds.get();
    if (key == "applovin")
        return applovinAds.get();
    if (key == "iron_source")
        return ironSourceAds.get();
    if (key == "facebook")
        return facebookAds.get();
    return nullptr;
}

void RewardedManagement::InitStratify() {
    layerID = 0;
    count = 0;
    Stratify(0);
}

void RewardedManagement::Stratify(int layer) {
    Destroy();
    engine::Log::Debug("RewardedStratify:   " + std::to_string(layer));
    timer = true;
    t = 0;
    isSpacingTimer = true;
    tSpacing = 0;
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return;
    const FBLayer& current = layers[static_cast<std::size_t>(layer)];
    timeOut = static_cast<float>(current.time_out);
    int failed = 0;
    if (current.time_out > 0) {
        for (const auto& entry : current.ads)
            LoadPlatform(entry.platform, entry.ads_id, static_cast<float>(entry.spacing_out), 0, failed);
        timer = false;
        isSpacingTimer = false;
        return;
    }
    filedCount = 0;
    const int n = std::abs(current.time_out);
    for (const auto& entry : current.ads)
        LoadPlatform(entry.platform, entry.ads_id, static_cast<float>(entry.spacing_out), n, failed);
    if (failed == static_cast<int>(current.ads.size())) {
        timeOut = 60;
        timer = false;
    }
    isSpacingTimer = false;
}

void RewardedManagement::LoadPlatform(std::string_view platform, const std::string& adsId, float retrySeconds,
                                      int retryCount, int& failed) {
    IAdsRewarded* adapter = Adapter(platform);
    if (!adapter)
        return;
    const auto self = ref<RewardedManagement>();
    const bool started = Guarded(platform, [&] {
        adapter->Init(
            adsId,
            [self] {
                if (auto* loader = self.get()) {
                    if (auto closed = loader->adClosed)
                        closed();
                    loader->InitStratify();
                }
            },
            retrySeconds,
            [self] {
                if (auto* loader = self.get())
                    loader->Destroy();
            },
            retryCount);
        adapter->Load();
    });
    if (started)
        filedCount += retryCount;
    else
        ++failed;
}

void RewardedManagement::Destroy() {
    for (std::string_view key : kOrder)
        if (IAdsRewarded* adapter = Adapter(key))
            Guarded(key, [adapter] { adapter->Destroy(); });
}

bool RewardedManagement::GetNextLayer() {
    ++layerID;
    return layerID < static_cast<int>(layers.size());
}

void RewardedManagement::NextLayer() {
    if (GetNextLayer()) {
        Stratify(layerID);
    } else {
        timer = true; // the last layer is done: idle until the spacing timer restarts
        t = 0;
    }
}

void RewardedManagement::UpdateCount() {
    if (++count >= filedCount) {
        count = 0;
        NextLayer();
    }
}

std::string_view RewardedManagement::IsLoaded() {
    for (std::string_view key : kOrder) {
        IAdsRewarded* adapter = Adapter(key);
        bool loaded = false;
        if (adapter && Guarded(key, [&] { loaded = adapter->IsLoaded(); }) && loaded)
            return key;
    }
    return "none";
}

void RewardedManagement::ResetTimer() {
    t = 0;
    tSpacing = 0;
    isSpacingTimer = true;
    timer = false;
}

void RewardedManagement::UpdateTimer() {
    const float step = engine::Time::fixedDeltaTime;
    if (!isSpacingTimer) {
        tSpacing += step;
        if (tSpacing > spacing && IsLoaded() == "none") {
            t = 0;
            tSpacing = 0;
            isSpacingTimer = true;
            timer = false;
            InitStratify();
        }
    }
    if (!timer) {
        t += step;
        if (t > timeOut)
            TimeOut();
    }
}

void RewardedManagement::TimeOut() {
    const std::string_view loaded = IsLoaded();
    if (loaded == "none") {
        NextLayer();
        return;
    }
    timer = true;
    t = 0;
    engine::Log::Debug("Rewarded : " + std::string(loaded));
}

bool RewardedManagement::ShowRewarded(std::function<void()> reward) {
    if (AdsRandom::Draw() >= ratio)
        return false;
    for (std::size_t i = 0; i < std::size(kOrder); ++i) {
        IAdsRewarded* adapter = Adapter(kOrder[i]);
        if (!adapter)
            continue;
        bool shown = false;
        Guarded(kOrder[i], [&] {
            if (adapter->IsLoaded()) {
                adapter->Show(reward);
                shown = true;
            }
        });
        if (shown) {
            engine::Log::Info(kShowLog[i]);
            return true;
        }
    }
    return false;
}
