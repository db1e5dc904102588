#pragma once
// The rewarded waterfall. A layer with time_out > 0 is time-based, any other count-based.
// While nothing is loaded the waterfall starts again every `spacing` seconds; a request to
// show is honoured with the chance `ratio`.

#include "Ads/FullScreenWaterfall.h"
#include "Ads/IAdsRewarded.h"

class AdmobRewarded;
class ApplovinRewarded;
class IronSourceRewarded;
class FacebookRewarded;

class RewardedManagement : public FullScreenWaterfall<IAdsRewarded> {
public:
    RewardedManagement() : FullScreenWaterfall("Rewarded", 1, 100, kNetworks) {}

    engine::Ref<AdmobRewarded> admobAds;
    engine::Ref<ApplovinRewarded> applovinAds;
    engine::Ref<IronSourceRewarded> ironSourceAds;
    engine::Ref<FacebookRewarded> facebookAds;

    int ratio = 100;
    float spacing = 60;
    float& t = timeOutElapsed;  // elapsed time of the time-out timer
    bool isSpacingTimer = true; // the spacing timer is stopped
    float tSpacing = 0;
    bool& timer = timeOutStopped; // the time-out timer is stopped
    int& count = failures;        // counted failures in the current layer

    void Init(engine::SceneObject& host) override;
    void UpdateData(std::vector<FBLayer> sortedLayers, int showRatio, int restartSeconds);
    void ResetTimer() override;
    void UpdateTimer() override;

    // Shows the first loaded network's ad; `reward` runs when the player has earned it.
    // Answers whether an ad was shown.
    bool ShowRewarded(std::function<void()> reward);

protected:
    void StopTimers() override;
    void LayerStarted() override { isSpacingTimer = false; }
};
