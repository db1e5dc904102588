/*
 * Drives a banner that every Load creates anew and that appears only while
 * BannerMannagement::isShowBanner is set. Init stores the placement, Load requests the ad, and
 * OnAdEvent shows the result or hands a failure to the retry logic.
 */
#include "Ads/IronSourceBanner.h"

#include "Ads/BannerMannagement.h"

void IronSourceBanner::Init(const std::string& adsId, float retrySeconds, std::function<void()> onLoaded,
                            int retryCount) {
    InitRetry(retrySeconds, retryCount);
    loaded = std::move(onLoaded);
    placement = adsId;
    Sdk(); // the network must be there to display a banner at all
    // This can only show a banner left from an earlier Load; before the first one it does nothing.
    Show();
}

void IronSourceBanner::Load() {
    isLoad = false;
    banner = CreateAd(sdk::ads::AdFormat::Banner, placement);
    banner->Load();
}

void IronSourceBanner::Dispose() {
    if (banner)
        banner->Hide();
}

void IronSourceBanner::Show() {
    if (BannerMannagement::isShowBanner && banner)
        banner->Show();
}

void IronSourceBanner::OnAdEvent(const sdk::ads::AdEvent& event) {
    using sdk::ads::AdEventType;
    if (event.type == AdEventType::Loaded) {
        // Hidden first, because Show does nothing while isShowBanner is off and the new banner
        // must then stay out of sight.
        Dispose();
        isLoad = true;
        Show();
        if (loaded)
            loaded();
    } else if (event.type == AdEventType::LoadFailed) {
        LoadFailed();
    }
}
