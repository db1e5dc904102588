/*
 * Runs one rewarded video at a time, from Init through Load and Show to the Closed event, which
 * releases it. Init with the same unit id keeps a live ad object and only renews the callbacks and
 * retry values. The reward callback passed to Show runs on the Rewarded event, apart from the
 * close.
 */
#include "Ads/FacebookRewarded.h"

void FacebookRewarded::Init(const std::string& adsId, std::function<void()> onClosed, float retrySeconds,
                            std::function<void()> onLoaded, int retryCount) {
    InitRetry(retrySeconds, retryCount);
    closed = std::move(onClosed);
    loaded = std::move(onLoaded);
    if (rewardedVideoAd && adsId == adUnitId)
        return;
    Release();
    adUnitId = adsId;
    rewardedVideoAd = CreateAd(sdk::ads::AdFormat::Rewarded, adUnitId);
}

void FacebookRewarded::Load() {
    isLoaded = false;
    if (rewardedVideoAd)
        rewardedVideoAd->Load();
}

void FacebookRewarded::Show(std::function<void()> reward) {
    // Stored before the ad is shown, so it is in place when the Rewarded event arrives.
    UserEarnedReward = std::move(reward);
    isLoaded = false;
    if (rewardedVideoAd)
        rewardedVideoAd->Show();
}

void FacebookRewarded::Release() {
    rewardedVideoAd.reset();
    adUnitId.clear();
    isLoaded = false;
}

void FacebookRewarded::OnAdEvent(const sdk::ads::AdEvent& event) {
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
    case AdEventType::Rewarded:
        if (UserEarnedReward)
            UserEarnedReward();
        break;
    case AdEventType::Closed: {
        Release();
        // The copy keeps the callback alive if it calls Init, which overwrites `closed`.
        if (auto onClosed = closed)
            onClosed();
        break;
    }
    default:
        break;
    }
}
