/*
 * Loads and shows one AppLovin interstitial and turns its events into the loader's callbacks.
 * InitInterstitial must run first, because events are dropped until it sets `hooked`. Sound is
 * muted from Show until the ad closes.
 */
#include "Ads/ApplovinInterstitial.h"

void ApplovinInterstitial::InitInterstitial() {
    Sdk();
    hooked = true;
}

void ApplovinInterstitial::Init(const std::string& adsId, std::function<void()> onClosed, float retrySeconds,
                                std::function<void()> onLoaded, int retryCount) {
    InitRetry(retrySeconds, retryCount);
    closed = std::move(onClosed);
    loaded = std::move(onLoaded);
    // The same unit id keeps the existing ad, so a repeated Init does not throw away a finished
    // load.
    if (!interstitial || adsId != adUnitId) {
        adUnitId = adsId;
        interstitial = CreateAd(sdk::ads::AdFormat::Interstitial, adUnitId);
    }
}

void ApplovinInterstitial::Load() {
    if (interstitial)
        interstitial->Load();
}

void ApplovinInterstitial::Show() {
    Sdk().SetMuted(true);
    if (interstitial)
        interstitial->Show();
}

void ApplovinInterstitial::OnAdEvent(const sdk::ads::AdEvent& event) {
    using sdk::ads::AdEventType;
    if (!hooked)
        return;
    switch (event.type) {
    case AdEventType::LoadFailed:
        // A late failure from a previously used unit id must not count against the current one.
        if (event.unitId == adUnitId)
            LoadFailed();
        break;
    case AdEventType::Closed: {
        // Called through a copy, since the callback may lead back to Init, which replaces `closed`
        // while it runs.
        if (auto onClosed = closed)
            onClosed();
        Sdk().SetMuted(false);
        break;
    }
    case AdEventType::Loaded:
        if (loaded)
            loaded();
        break;
    default:
        break;
    }
}
