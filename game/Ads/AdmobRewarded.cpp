/*
 * Runs a rewarded ad: Init makes the ad object, Show stores the reward, and the events pay it out
 * or pass a failure to AdsAdapter.
 */
#include "Ads/AdmobRewarded.h"

void AdmobRewarded::Init(const std::string& adsId, std::function<void()> onClosed, float retrySeconds,
                         std::function<void()> onLoaded, int retryCount) {
    InitRetry(retrySeconds, retryCount);
    closed = std::move(onClosed);
    loaded = std::move(onLoaded);
    // The old ad is replaced only once CreateAd has returned, so it stays if that throws.
    rewardedAd = CreateAd(sdk::ads::AdFormat::Rewarded, adsId);
}

void AdmobRewarded::Load() {
    if (rewardedAd)
        rewardedAd->Load();
}

void AdmobRewarded::Show(std::function<void()> reward) {
    UserEarnedReward = std::move(reward);
    if (rewardedAd)
        rewardedAd->Show();
}

void AdmobRewarded::OnAdEvent(const sdk::ads::AdEvent& event) {
    using sdk::ads::AdEventType;
    switch (event.type) {
    case AdEventType::Loaded:
        if (loaded)
            loaded();
        break;
    case AdEventType::LoadFailed:
        LoadFailed();
        break;
    // The reward is paid on this event, so an ad closed without it runs only the closed callback.
    case AdEventType::Rewarded:
        if (UserEarnedReward)
            UserEarnedReward();
        break;
    case AdEventType::Closed:
        // Called through a copy, since the callback may call Init, which replaces closed.
        if (auto onClosed = closed)
            onClosed();
        break;
    default:
        break;
    }
}
