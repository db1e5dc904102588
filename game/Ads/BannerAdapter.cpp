/*
 * Runs one network's banner, with the differences between networks read from `row`. Init makes the
 * banner object, or leaves that to Load when newBannerEveryLoad is set, and the Loaded event then
 * shows it and runs the callback. Show does nothing while `isShowBanner` is false or no banner
 * exists.
 */
#include "Ads/BannerAdapter.h"

#include "Ads/BannerMannagement.h"
#include "engine/core/Log.h"

void BannerAdapter::Init(const std::string& adsId, float retrySeconds, std::function<void()> onLoaded,
                         int retryCount) {
    InitRetry(retrySeconds, retryCount);
    loaded = std::move(onLoaded);
    adUnitId = adsId;
    if (row.newBannerEveryLoad) {
        Sdk(); // the network must be there to display a banner at all
        // Shows the banner left by an earlier Load; before the first Load there is none and Show
        // returns at once.
        Show();
        return;
    }
    // The old object goes first, so a CreateAd that throws leaves no banner of the former unit
    // behind.
    banner.reset();
    isLoad = false;
    MakeBanner();
}

void BannerAdapter::Load() {
    isLoad = false;
    if (row.newBannerEveryLoad)
        MakeBanner();
    if (banner)
        banner->Load();
}

void BannerAdapter::Dispose() {
    if (banner)
        banner->Hide();
}

void BannerAdapter::Show() {
    if (!BannerMannagement::isShowBanner || !banner)
        return;
    if (row.showLog)
        engine::Log::Debug(row.showLog);
    banner->Show();
}

void BannerAdapter::MakeBanner() {
    sdk::ads::AdOptions options;
    options.bannerHeight = row.height;
    banner = CreateAd(sdk::ads::AdFormat::Banner, adUnitId, options);
}

void BannerAdapter::OnAdEvent(const sdk::ads::AdEvent& event) {
    using sdk::ads::AdEventType;
    if (event.type == AdEventType::Loaded) {
        if (row.hideWhenLoaded)
            Dispose();
        isLoad = true;
        Show();
        if (loaded)
            loaded();
    } else if (event.type == AdEventType::LoadFailed) {
        LoadFailed();
    }
}
