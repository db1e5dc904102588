/*
 * Starts the networks' banners for the waterfall and times its restarts. LoadPlatform starts one
 * adapter and adds to `filedCount` or `failed`; a banner that loads stops the retries and hides
 * the other networks' banners. UpdateTimer counts up to `spacing`, then begins again through
 * InitStratify, and steps the layer's time-out on every call.
 */
#include "Ads/BannerMannagement.h"

#include "Ads/AdmobBanner.h"
#include "Ads/AdsRandom.h"
#include "Ads/ApplovinBanner.h"
#include "Ads/FacebookBanner.h"
#include "Ads/IronSourceBanner.h"
#include "engine/scene/SceneObject.h"

void BannerMannagement::Init(engine::SceneObject& host) {
    Create(host, admobAds, applovinAds, ironSourceAds, facebookAds);
}

void BannerMannagement::UpdateData(std::vector<FBLayer> sortedLayers, int passRatio, int restartSeconds) {
    layers = std::move(sortedLayers);
    ratio = passRatio;
    spacing = static_cast<float>(restartSeconds);
}

bool BannerMannagement::PassDrawn() {
    return AdsRandom::Draw() < ratio;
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
            // This banner never reports a result, so a layer that ends by counting failures could
            // wait on it forever. A negative timeOut, say -2, therefore becomes 60 seconds.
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
            // The lambda captures by reference, so this zero is what gets added to `filedCount`
            // below.
            retryCount = 0; // nothing is counted
            return;
        }
        adapter->Init(
            adsId, retrySeconds,
            [self = ref<BannerMannagement>(), platform] {
                // The loader may be gone by the time the banner loads, hence the check on the
                // reference.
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

void BannerMannagement::ResetTimer() {
    t = 0;
    tOut = 0;
    isTimer = false;
    isTimeOut = false;
}

void BannerMannagement::UpdateTimer() {
    if (!isTimer) {
        t += engine::Time::fixedDeltaTime;
        if (t > spacing) {
            // Cleared and stopped before InitStratify, so the pass starts once and not at every
            // later step; ResetTimer sets the clock going again.
            t = 0;
            isTimer = true;
            InitStratify();
        }
    }
    StepTimeOut();
}

void BannerMannagement::Show() {
    const std::string_view key = IsLoaded();
    if (IAdsBanner* adapter = key == "none" ? nullptr : Adapter(key))
        Guarded(key, [adapter] { adapter->Show(); });
}

void BannerMannagement::Dispose(std::string_view key) {
    for (std::string_view network : kNetworks)
        if (network != key)
            if (IAdsBanner* adapter = Adapter(network))
                Guarded(network, [adapter] { adapter->Dispose(); });
}
