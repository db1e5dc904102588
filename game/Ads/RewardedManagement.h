#pragma once
// The rewarded waterfall. A layer with time_out > 0 is time-based, any other count-based.
// While nothing is loaded the waterfall starts again every `spacing` seconds; a request to
// show is honoured with the chance `ratio`.

#include "Ads/FBAds.h"
#include "Ads/IAds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <vector>

class AdmobRewarded;
class ApplovinRewarded;
class IronSourceRewarded;
class FacebookRewarded;
class IAdsRewarded;

class RewardedManagement : public engine::Component, public IAds {
public:
    engine::Ref<AdmobRewarded> admobAds;
    engine::Ref<ApplovinRewarded> applovinAds;
    engine::Ref<IronSourceRewarded> ironSourceAds;
    engine::Ref<FacebookRewarded> facebookAds;

    std::vector<FBLayer> layers;
    int ratio = 100;
    float spacing = 60;
    float t = 0;                // elapsed time of the time-out timer
    bool isSpacingTimer = true; // the spacing timer is stopped
    float tSpacing = 0;
    float timeOut = 100;
    bool timer = true; // the time-out timer is stopped

    int layerID = 0;
    int count = 0; // counted failures in the current layer
    int filedCount = 10;

    void Init(engine::SceneObject& host) override;
    void UpdateData(std::vector<FBLayer> sortedLayers, int showRatio, int restartSeconds);
    void InitStratify() override;
    void Stratify(int layer) override;
    void LoadPlatform(std::string_view platform, const std::string& adsId, float retrySeconds, int retryCount,
                      int& failed) override;
    void Destroy() override;
    bool GetNextLayer() override;
    void NextLayer();
    void UpdateCount();
    std::string_view IsLoaded() override;
    void ResetTimer() override;
    void UpdateTimer() override;
    void TimeOut() override;

    // Shows the first loaded network's ad; `reward` runs when the player has earned it.
    // Answers whether an ad was shown.
    bool ShowRewarded(std::function<void()> reward);
    // Runs when a shown ad closes, before the waterfall restarts.
    std::function<void()> adClosed;

    void OnFixedStep() override { UpdateTimer(); }

private:
    IAdsRewarded* Adapter(std::string_view key);
};
