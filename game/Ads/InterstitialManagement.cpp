#include "Ads/InterstitialManagement.h"

#include "Ads/AdmobInterstitial.h"
#include "Ads/AdsGuard.h"
#include "Ads/AdsRandom.h"
#include "Ads/ApplovinInterstitial.h"
#include "Ads/FacebookInterstitial.h"
#include "Ads/IronSourceInterstitial.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

#include <cstdlib>

namespace {
constexpr std::string_view kOrder[] = {"admob", "applovin", "iron_source", "facebook"};
constexpr const char* kShowLog[] = {"admobAds 插屏广告", "applovinAds 插屏广告", "ironSourceAds 插屏广告",
                                    "facebookAds 插屏广告"};
} // namespace

void InterstitialManagement::Init(engine::SceneObject& host) {
    auto& self = sceneObject();
    admobAds = self.AddComponent<AdmobInterstitial>().ref<AdmobInterstitial>();
    auto& applovin = self.AddComponent<ApplovinInterstitial>();
    applovinAds = applovin.ref<ApplovinInterstitial>();
    if (!Guarded("applovin", [&] { applovin.InitInterstitial(); }))
        engine::Log::Info("applovinAds 插屏 初始化失败");
    auto& ironSource = self.AddComponent<IronSourceInterstitial>();
    ironSourceAds = ironSource.ref<IronSourceInterstitial>();
    if (!Guarded("iron_source", [&] { ironSource.InitInterstitial(); }))
        engine::Log::Info("IronSource 插屏 初始化失败");
    auto& facebook = self.AddComponent<FacebookInterstitial>();
    facebook.host = host.ref();
    facebookAds = facebook.ref<FacebookInterstitial>();
    for (std::string_view key : kOrder)
        if (auto* common = dynamic_cast<AdsAdapter*>(Adapter(key)))
            common->updateCount = [self = ref<InterstitialManagement>()] {
                if (auto* loader = self.get())
                    loader->UpdateCount();
            };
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

IAdsInterstitial* InterstitialManagement::Adapter(std::string_view key) {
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

void InterstitialManagement::InitStratify() {
    layerID = 0;
    count2 = 0;
    Stratify(0);
}

void InterstitialManagement::Stratify(int layer) {
    Destroy();
    engine::Log::Debug("InterstitialStratify:   " + std::to_string(layer));
    istimeOut = true;
    tOut = 0;
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return;
    const FBLayer& current = layers[static_cast<std::size_t>(layer)];
    timeOut = static_cast<float>(current.time_out);
    int failed = 0;
    if (current.time_out >= 0) {
        for (const auto& entry : current.ads)
            LoadPlatform(entry.platform, entry.ads_id, static_cast<float>(entry.spacing_out), 0, failed);
        istimeOut = false;
        return;
    }
    filedCount = 0;
    const int n = std::abs(current.time_out);
    for (const auto& entry : current.ads)
        LoadPlatform(entry.platform, entry.ads_id, static_cast<float>(entry.spacing_out), n, failed);
    if (failed == static_cast<int>(current.ads.size())) {
        timeOut = 60;
        istimeOut = false;
    }
}

void InterstitialManagement::LoadPlatform(std::string_view platform, const std::string& adsId,
                                          float retrySeconds, int retryCount, int& failed) {
    IAdsInterstitial* adapter = Adapter(platform);
    if (!adapter)
        return;
    const auto self = ref<InterstitialManagement>();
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

void InterstitialManagement::Destroy() {
    for (std::string_view key : kOrder)
        if (IAdsInterstitial* adapter = Adapter(key))
            Guarded(key, [adapter] { adapter->Destroy(); });
}

bool InterstitialManagement::GetNextLayer() {
    ++layerID;
    return layerID < static_cast<int>(layers.size());
}

void InterstitialManagement::NextLayer() {
    if (GetNextLayer()) {
        Stratify(layerID);
    } else {
        istimeOut = true; // the last layer is done: idle until the next restart
        tOut = 0;
    }
}

void InterstitialManagement::UpdateCount() {
    if (++count2 >= filedCount) {
        count2 = 0;
        NextLayer();
    }
}

std::string_view InterstitialManagement::IsLoaded() {
    for (std::string_view key : kOrder) {
        IAdsInterstitial* adapter = Adapter(key);
        bool loaded = false;
        if (adapter && Guarded(key, [&] { loaded = adapter->IsLoaded(); }) && loaded)
            return key;
    }
    return "none";
}

void InterstitialManagement::ResetTimer() {
    t = 0;
    tOut = 0;
    isTimer = false;
    istimeOut = false;
}

void InterstitialManagement::UpdateTimer() {
    const float step = engine::Time::fixedDeltaTime;
    if (!isTimer) {
        t += step;
        if (t > spacing) {
            isTimer = true;
            t = 0;
            if (IsLoaded() == "none")
                InitStratify();
        }
    }
    if (!istimeOut) {
        tOut += step;
        if (tOut > timeOut)
            TimeOut();
    }
}

void InterstitialManagement::TimeOut() {
    const std::string_view loaded = IsLoaded();
    if (loaded == "none") {
        NextLayer();
        return;
    }
    istimeOut = true;
    tOut = 0;
    engine::Log::Debug("Interstitial : " + std::string(loaded));
}

bool InterstitialManagement::Gate(int ratio, int threshold, int& counter) {
    if (AdsRandom::Draw() >= ratio)
        return false; // this trigger does not count
    if (counter >= threshold && IsLoaded() != "none" && isTimer) {
        const bool shown = ShowInterstitial();
        counter = 0;
        t = 0;
        isTimer = false;
        return shown;
    }
    ++counter;
    return false;
}

bool InterstitialManagement::ShowInterstitial() {
    for (std::size_t i = 0; i < std::size(kOrder); ++i) {
        IAdsInterstitial* adapter = Adapter(kOrder[i]);
        if (!adapter)
            continue;
        bool shown = false;
        const bool ok = Guarded(kOrder[i], [&] {
            if (adapter->IsLoaded()) {
                adapter->Show();
                shown = true;
            }
        });
        if (!ok) {
            engine::Log::Info(std::string(kShowLog[i]) + " 不可用");
        } else if (shown) {
            engine::Log::Info(kShowLog[i]);
            return true;
        }
    }
    return false;
}
