#pragma once
// ironSource's rewarded video. The network loads its own rewarded videos; Load only makes
// sure that load is running and counts a failure while nothing is available. With an
// instance id (the unit id) it is the demand-only video of that instance, which reports
// its loads.

#include "Ads/FullScreenAdapter.h"
#include "Ads/IAdsRewarded.h"

class IronSourceRewarded : public FullScreenAdapter<IAdsRewarded> {
public:
    IronSourceRewarded() : FullScreenAdapter("iron_source", 50, 5, {.hookedOnce = true}) {}

    // The one-time event hook-up; throws when the network is not there.
    void InitRewarded() { HookUp(); }
    void Load() override;
    void Show(std::function<void()> reward) override {
        UserEarnedReward = std::move(reward);
        ShowAd();
    }

protected:
    void OnAdEvent(const sdk::ads::AdEvent& event) override;

private:
    bool demandOnly() const { return !adUnitId.empty(); }
};
