/*
 * Keeps one interstitial object per instance id and turns its events into the loader's callbacks.
 * InitInterstitial has to run first, since events are dropped until it has set hooked.
 */
#include "Ads/IronSourceInterstitial.h"

void IronSourceInterstitial::InitInterstitial() {
    Sdk();
    hooked = true;
}

void IronSourceInterstitial::Init(const std::string& adsId, std::function<void()> onClosed,
                                  float retrySeconds, std::function<void()> onLoaded, int retryCount) {
    InitRetry(retrySeconds, retryCount);
    closed = std::move(onClosed);
    loaded = std::move(onLoaded);
    // The object is reused while the id stays the same; a changed id replaces it, and callbacks
    // and retry settings are renewed either way.
    if (!interstitial || adsId != instanceId) {
        instanceId = adsId;
        interstitial = CreateAd(sdk::ads::AdFormat::Interstitial, instanceId);
    }
}

void IronSourceInterstitial::Load() {
    if (interstitial)
        interstitial->Load();
}

void IronSourceInterstitial::Show() {
    if (interstitial)
        interstitial->Show();
}

void IronSourceInterstitial::OnAdEvent(const sdk::ads::AdEvent& event) {
    using sdk::ads::AdEventType;
    if (!hooked)
        return;
    switch (event.type) {
    case AdEventType::LoadFailed:
        LoadFailed();
        break;
    case AdEventType::Closed: {
        // Runs a copy, so the function stays alive even if the callback leads to Init assigning a
        // new closed.
        if (auto onClosed = closed)
            onClosed();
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
