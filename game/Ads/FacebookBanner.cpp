/*
 * Runs the Audience Network banner over one ad view. Init replaces the view, Load requests an ad,
 * and the Loaded event shows it before running the callback. Failures go to LoadFailed, under the
 * retry values Init passed on.
 */
#include "Ads/FacebookBanner.h"

#include "Ads/BannerMannagement.h"
#include "engine/core/Log.h"

void FacebookBanner::Init(const std::string& adsId, float retrySeconds, std::function<void()> onLoaded,
                          int retryCount) {
    InitRetry(retrySeconds, retryCount);
    loaded = std::move(onLoaded);
    adView.reset();
    isLoaded = false;
    adUnitId = adsId;
    adView = CreateAd(sdk::ads::AdFormat::Banner, adUnitId);
}

void FacebookBanner::Load() {
    isLoaded = false;
    if (adView)
        adView->Load();
}

void FacebookBanner::Dispose() {
    if (adView)
        adView->Hide();
}

void FacebookBanner::Show() {
    if (!BannerMannagement::isShowBanner || !adView)
        return;
    engine::Log::Debug("show banner facebook");
    adView->Show();
}

void FacebookBanner::OnAdEvent(const sdk::ads::AdEvent& event) {
    using sdk::ads::AdEventType;
    if (event.type == AdEventType::Loaded) {
        // `isLoaded` is a reference to the inherited `isLoad`, so IsLoad reports this too.
        isLoaded = true;
        Show();
        if (loaded)
            loaded();
    } else if (event.type == AdEventType::LoadFailed) {
        LoadFailed();
    }
}
