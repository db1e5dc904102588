/*
 * Runs one rewarded ad: Init stores the callbacks and keeps or makes the ad object, Load and Show
 * pass to that object, and its events come back through OnAdEvent. InitRewarded has to succeed
 * first, because events are dropped until `hooked` is set. The sound goes off in Show and comes
 * back on the Closed event.
 */
#include "Ads/ApplovinRewarded.h"

void ApplovinRewarded::InitRewarded() {
    Sdk();
    hooked = true;
}

void ApplovinRewarded::Init(const std::string& adsId, std::function<void()> onClosed, float retrySeconds,
                            std::function<void()> onLoaded, int retryCount) {
    InitRetry(retrySeconds, retryCount);
    closed = std::move(onClosed);
    loaded = std::move(onLoaded);
    if (!rewardedAd || adsId != adUnitId) {
        adUnitId = adsId;
        rewardedAd = CreateAd(sdk::ads::AdFormat::Rewarded, adUnitId);
    }
}

void ApplovinRewarded::Load() {
    if (rewardedAd)
        rewardedAd->Load();
}

void ApplovinRewarded::Show(std::function<void()> reward) {
    UserEarnedReward = std::move(reward);
    Sdk().SetMuted(true);
    if (rewardedAd)
        rewardedAd->Show();
}

void ApplovinRewarded::OnAdEvent(const sdk::ads::AdEvent& event) {
    using sdk::ads::AdEventType;
    if (!hooked)
        return;
    switch (event.type) {
    case AdEventType::LoadFailed:
        if (event.unitId == adUnitId)
            LoadFailed();
        break;
    case AdEventType::Closed: {
        // Runs a copy: a callback that leads back to Init replaces `closed` while it is still
        // executing.
        if (auto onClosed = closed)
            onClosed();
        Sdk().SetMuted(false);
        break;
    }
    case AdEventType::Loaded:
        if (loaded)
            loaded();
        break;
    case AdEventType::Rewarded:
        if (UserEarnedReward)
            UserEarnedReward();
        break;
    default:
        break;
    }
}
