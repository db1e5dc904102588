#include "Ads/ApplovinBanner.h"

#include "Ads/BannerMannagement.h"

void ApplovinBanner::Init(const std::string& adsId, float retrySeconds, std::function<void()> /*onLoaded*/,
                          int retryCount) {
    InitRetry(retrySeconds, retryCount);
    if (banner && adsId == adUnitId)
        return;
    if (banner)
        banner->Hide();
    banner.reset();
    adUnitId = adsId;
    sdk::ads::AdOptions options;
    options.extras = {{"adaptive_banner", "true"}};
    banner = CreateAd(sdk::ads::AdFormat::Banner, adUnitId, options);
    banner->Load(); // the network's own load
    Show();
}

void ApplovinBanner::Dispose() {
    if (banner)
        banner->Hide();
}

// Like every banner, only while a game is on screen.
void ApplovinBanner::Show() {
    if (BannerMannagement::isShowBanner && banner)
        banner->Show();
}

void ApplovinBanner::OnAdEvent(const sdk::ads::AdEvent& event) {
    using sdk::ads::AdEventType;
    if (!banner)
        return;
    // The network refreshes by itself: a failed load is tried again after the interval,
    // a loaded banner appears if a game is on screen.
    if (event.type == AdEventType::Loaded)
        Show();
    else if (event.type == AdEventType::LoadFailed)
        banner->Load();
}
