/*
 * Holds one interstitial, which Init makes or keeps and closing releases; after that Load and Show
 * do nothing until the next Init.
 */
#include "Ads/AdmobInterstitial.h"

void AdmobInterstitial::Init(const std::string& adsId, std::function<void()> onClosed, float retrySeconds,
                             std::function<void()> onLoaded, int retryCount) {
    InitRetry(retrySeconds, retryCount);
    // Set before the reuse check below, so a kept ad reports to the new callbacks.
    closed = std::move(onClosed);
    loaded = std::move(onLoaded);
    // A closed ad was released with its unit id forgotten, so it is never used again.
    if (interstitial && adsId == adUnitId)
        return;
    interstitial.reset();
    adUnitId = adsId;
    interstitial = CreateAd(sdk::ads::AdFormat::Interstitial, adUnitId);
}

void AdmobInterstitial::Load() {
    if (interstitial)
        interstitial->Load();
}

void AdmobInterstitial::Show() {
    if (interstitial)
        interstitial->Show();
}

void AdmobInterstitial::OnAdEvent(const sdk::ads::AdEvent& event) {
    using sdk::ads::AdEventType;
    switch (event.type) {
    case AdEventType::Loaded:
        if (loaded)
            loaded();
        break;
    case AdEventType::LoadFailed:
        LoadFailed();
        break;
    case AdEventType::Closed: {
        // Released before the callback, so an Init made from it creates a new ad even for the same
        // id.
        interstitial.reset();
        adUnitId.clear();
        // A copy is called because such an Init replaces closed while the callback runs.
        if (auto onClosed = closed)
            onClosed();
        break;
    }
    default:
        break;
    }
}
