/*
 * Makes one banner view at Init and answers its events: a load shows it, a failure goes to the
 * retry rule in AdsAdapter.
 */
#include "Ads/AdmobBanner.h"

#include "Ads/BannerMannagement.h"

void AdmobBanner::Init(const std::string& adsId, float retrySeconds, std::function<void()> onLoaded,
                       int retryCount) {
    InitRetry(retrySeconds, retryCount);
    loaded = std::move(onLoaded);
    // Released before CreateAd, which can throw; the view is then null and Load and Show skip it.
    bannerView.reset();
    isLoad = false;
    bannerView = CreateAd(sdk::ads::AdFormat::Banner, adsId);
}

void AdmobBanner::Load() {
    isLoad = false;
    if (bannerView)
        bannerView->Load();
}

void AdmobBanner::Dispose() {
    if (bannerView)
        bannerView->Hide();
}

void AdmobBanner::Show() {
    if (BannerMannagement::isShowBanner && bannerView)
        bannerView->Show();
}

void AdmobBanner::OnAdEvent(const sdk::ads::AdEvent& event) {
    using sdk::ads::AdEventType;
    if (event.type == AdEventType::Loaded) {
        Dispose();
        isLoad = true;
        // Show checks isShowBanner, so a banner that loads while banners are off stays hidden.
        Show();
        if (loaded)
            loaded();
    } else if (event.type == AdEventType::LoadFailed) {
        LoadFailed();
    }
}
