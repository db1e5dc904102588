#include "Ads/IronSourceRewarded.h"

void IronSourceRewarded::InitRewarded() {
    Sdk();
    hooked = true;
}

void IronSourceRewarded::Init(const std::string& adsId, std::function<void()> onClosed, float retrySeconds,
                              std::function<void()> onLoaded, int retryCount) {
    InitRetry(retrySeconds, retryCount);
    closed = std::move(onClosed);
    loaded = std::move(onLoaded);
    if (!rewardedVideo || adsId != instanceId) {
        instanceId = adsId;
        rewardedVideo = CreateAd(sdk::ads::AdFormat::Rewarded, instanceId);
    }
}

void IronSourceRewarded::Load() {
    if (!rewardedVideo)
        return;
    rewardedVideo->Load(); // the network's own load, if it is not running already
    if (!demandOnly() && !rewardedVideo->IsReady())
        LoadFailed();
}

void IronSourceRewarded::Show(std::function<void()> reward) {
    UserEarnedReward = std::move(reward);
    if (rewardedVideo)
        rewardedVideo->Show();
}

void IronSourceRewarded::OnAdEvent(const sdk::ads::AdEvent& event) {
    using sdk::ads::AdEventType;
    if (!hooked)
        return;
    switch (event.type) {
    case AdEventType::Closed: {
        if (auto onClosed = closed)
            onClosed();
        break;
    }
    case AdEventType::Rewarded:
        if (UserEarnedReward)
            UserEarnedReward();
        break;
    case AdEventType::ShowFailed:
        LoadFailed();
        break;
    case AdEventType::LoadFailed:
        if (demandOnly())
            LoadFailed();
        break;
    case AdEventType::Loaded:
        if (demandOnly() && loaded)
            loaded();
        break;
    default:
        break;
    }
}
