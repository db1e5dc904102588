#include "Ads/BannerMannagement.h"

#include "Ads/AdmobBanner.h"
#include "Ads/AdsGuard.h"
#include "Ads/AdsRandom.h"
#include "Ads/ApplovinBanner.h"
#include "Ads/FacebookBanner.h"
#include "Ads/IronSourceBanner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

#include <cstdlib>

void BannerMannagement::Init(engine::SceneObject& host) {
    auto& self = sceneObject();
    admobAds = self.AddComponent<AdmobBanner>().ref<AdmobBanner>();
    applovinAds = self.AddComponent<ApplovinBanner>().ref<ApplovinBanner>();
    ironSourceAds = self.AddComponent<IronSourceBanner>().ref<IronSourceBanner>();
    auto& facebook = self.AddComponent<FacebookBanner>();
    facebook.host = host.ref();
    facebookAds = facebook.ref<FacebookBanner>();
    for (IAdsBanner* adapter :
         {Adapter("admob"), Adapter("applovin"), Adapter("iron_source"), Adapter("facebook")})
        if (auto* common = dynamic_cast<AdsAdapter*>(adapter))
            common->updateCount = [self = ref<BannerMannagement>()] {
                if (auto* loader = self.get())
                    loader->UpdateCount();
            };
}

void BannerMannagement::UpdateData(std::vector<FBLayer> sortedLayers, int passRatio, int restartSeconds) {
    layers = std::move(sortedLayers);
    ratio = passRatio;
    spacing = static_cast<float>(restartSeconds);
}

IAdsBanner* BannerMannagement::Adapter(std::string_view key) {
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

void BannerMannagement::InitStratify() {
    layerID = 0;
    count = 0;
    Stratify(0);
}

void BannerMannagement::Stratify(int layer) {
    Destroy();
    engine::Log::Debug("BannerStratify:   " + std::to_string(layer));
    isTimeOut = true;
    tOut = 0;
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return;
    if (AdsRandom::Draw() >= ratio)
        return; // nothing is loaded in this pass
    const FBLayer& current = layers[static_cast<std::size_t>(layer)];
    timeOut = static_cast<float>(current.time_out);
    int failed = 0;
    if (current.time_out >= 1) {
        for (const auto& entry : current.ads)
            LoadPlatform(entry.platform, entry.ads_id, static_cast<float>(entry.spacing_out), 0, failed);
        isTimeOut = false;
        return;
    }
    filedCount = 0;
    const int n = std::abs(current.time_out);
    for (const auto& entry : current.ads)
        LoadPlatform(entry.platform, entry.ads_id, static_cast<float>(entry.spacing_out), n, failed);
    if (failed == static_cast<int>(current.ads.size())) {
        timeOut = 60;
        isTimeOut = false;
    }
}

void BannerMannagement::LoadPlatform(std::string_view platform, const std::string& adsId, float retrySeconds,
                                     int retryCount, int& failed) {
    IAdsBanner* adapter = Adapter(platform);
    if (!adapter)
        return;
    const bool started = Guarded(platform, [&] {
        if (platform == "applovin") {
            // The network loads and refreshes its banner by itself.
            adapter->Init(adsId, 0, {}, 0);
            adapter->Show();
            if (timeOut < 0) {
                timeOut = 60;
                isTimeOut = false;
            }
            return;
        }
        if (adapter->IsLoad()) {
            Destroy();
            Dispose(platform);
            adapter->Show();
            retryCount = 0; // nothing is counted
            return;
        }
        adapter->Init(
            adsId, retrySeconds,
            [self = ref<BannerMannagement>(), platform] {
                if (auto* loader = self.get()) {
                    loader->Destroy();
                    loader->Dispose(platform);
                }
            },
            retryCount);
        adapter->Load();
    });
    if (started)
        filedCount += retryCount;
    else
        ++failed;
}

void BannerMannagement::Destroy() {
    for (std::string_view key : {"admob", "applovin", "iron_source", "facebook"})
        if (IAdsBanner* adapter = Adapter(key))
            Guarded(key, [adapter] { adapter->Destroy(); });
}

bool BannerMannagement::GetNextLayer() {
    ++layerID;
    return layerID < static_cast<int>(layers.size());
}

void BannerMannagement::NextLayer() {
    if (GetNextLayer()) {
        Stratify(layerID);
    } else {
        isTimeOut = true; // the last layer is done: idle until the next restart
        tOut = 0;
    }
}

void BannerMannagement::UpdateCount() {
    if (++count >= filedCount) {
        count = 0;
        NextLayer();
    }
}

std::string_view BannerMannagement::IsLoaded() {
    // AppLovin's banner never answers: it shows itself.
    for (std::string_view key : {"admob", "facebook", "iron_source"}) {
        IAdsBanner* adapter = Adapter(key);
        bool loaded = false;
        if (adapter && Guarded(key, [&] { loaded = adapter->IsLoad(); }) && loaded)
            return key;
    }
    return "none";
}

void BannerMannagement::ResetTimer() {
    t = 0;
    tOut = 0;
    isTimer = false;
    isTimeOut = false;
}

void BannerMannagement::UpdateTimer() {
    const float step = engine::Time::fixedDeltaTime;
    if (!isTimer) {
        t += step;
        if (t > spacing) {
            t = 0;
            isTimer = true;
            InitStratify();
        }
    }
    if (!isTimeOut) {
        tOut += step;
        if (tOut > timeOut)
            TimeOut();
    }
}

void BannerMannagement::TimeOut() {
    const std::string_view loaded = IsLoaded();
    if (loaded == "none") {
        NextLayer();
        return;
    }
    isTimeOut = true;
    tOut = 0;
    engine::Log::Debug("Banner : " + std::string(loaded));
}

void BannerMannagement::Show() {
    const std::string_view key = IsLoaded();
    if (IAdsBanner* adapter = key == "none" ? nullptr : Adapter(key))
        Guarded(key, [adapter] { adapter->Show(); });
}

void BannerMannagement::Dispose(std::string_view key) {
    for (std::string_view network : {"admob", "applovin", "iron_source", "facebook"})
        if (network != key)
            if (IAdsBanner* adapter = Adapter(network))
                Guarded(network, [adapter] { adapter->Dispose(); });
}
