#pragma once
// ironSource's rewarded video. The network loads its own rewarded videos; Load only makes
// sure that load is running and counts a failure while nothing is available. With an
// instance id it is the demand-only video of that instance, which reports its loads.

#include "Ads/AdsAdapter.h"
#include "Ads/IAdsRewarded.h"

class IronSourceRewarded : public AdsAdapter, public IAdsRewarded {
public:
    IronSourceRewarded() : AdsAdapter("iron_source", 50, 5) {}

    std::string instanceId;
    std::function<void()> closed;
    std::function<void()> loaded;

    // The one-time event hook-up; throws when the network is not there.
    void InitRewarded();
    void Init(const std::string& adsId, std::function<void()> onClosed, float retrySeconds,
              std::function<void()> onLoaded, int retryCount) override;
    void Load() override;
    void Show(std::function<void()> reward) override;
    bool IsLoaded() override { return rewardedVideo && rewardedVideo->IsReady(); }
    void Destroy() override { StopRetry(); }

protected:
    void OnAdEvent(const sdk::ads::AdEvent& event) override;

private:
    bool demandOnly() const { return !instanceId.empty(); }
    bool hooked = false;
    std::unique_ptr<sdk::ads::AdClient> rewardedVideo;
};
