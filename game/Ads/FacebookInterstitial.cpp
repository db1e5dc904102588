/*
 * Runs one interstitial at a time: Init makes the ad object, Load and Show pass to it, and closing
 * it releases it. `isLoaded` is true only from the Loaded event until the next Load, Show or
 * Release.
 */
#include "Ads/FacebookInterstitial.h"

void FacebookInterstitial::Init(const std::string& adsId, std::function<void()> onClosed, float retrySeconds,
                                std::function<void()> onLoaded, int retryCount) {
    InitRetry(retrySeconds, retryCount);
    closed = std::move(onClosed);
    loaded = std::move(onLoaded);
    if (interstitialAd && adsId == adUnitId)
        return;
    Release();
    // Must follow Release, which clears the unit id.
    adUnitId = adsId;
    interstitialAd = CreateAd(sdk::ads::AdFormat::Interstitial, adUnitId);
}

void FacebookInterstitial::Load() {
    isLoaded = false;
    if (interstitialAd)
        interstitialAd->Load();
}

void FacebookInterstitial::Show() {
    isLoaded = false;
    if (interstitialAd)
        interstitialAd->Show();
}

void FacebookInterstitial::Release() {
    interstitialAd.reset();
    adUnitId.clear();
    isLoaded = false;
}

void FacebookInterstitial::OnAdEvent(const sdk::ads::AdEvent& event) {
    using sdk::ads::AdEventType;
    switch (event.type) {
    case AdEventType::Loaded:
        isLoaded = true;
        if (loaded)
            loaded();
        break;
    case AdEventType::LoadFailed:
        LoadFailed();
        break;
    case AdEventType::Closed: {
        // Released before the callback runs: if that calls Init for the same unit, it gets a new
        // object, which a later Release would destroy.
        Release();
        if (auto onClosed = closed)
            onClosed();
        break;
    }
    default:
        break;
    }
}
