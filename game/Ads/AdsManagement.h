#pragma once
// The ads host: a long-lived scene object that starts the four ad networks, owns the
// banner, interstitial and rewarded loaders, turns the ads configuration into their
// settings, and offers the game its few ad operations. Coming back to the game after more
// than five seconds in the background shows a backstage interstitial; the pause an ad's
// own full-screen page causes does not, because every show clears `isbackground`.
//
// Main thread only. The networks' events are handed out by Deliver in this host's update.

#include "Ads/AdmobAds.h"
#include "Ads/ApplovinAds.h"
#include "Ads/FBAds.h"
#include "Ads/FacebookAds.h"
#include "Ads/IronSourceAds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <memory>

class BannerMannagement;
class InterstitialManagement;
class RewardedManagement;

class AdsManagement : public engine::Component {
public:
    // The live host, empty before it is created and after it is destroyed.
    static inline engine::Ref<AdsManagement> Instance;
    // The current ads configuration, as the remote configuration holds it. When nothing
    // has installed a source by the host's first frame, the host reads the packaged
    // configuration and applies it once.
    static inline std::function<FBAds()> AdsConfig;
    // The remote flag "ads_game_start": a game start shows a rewarded ad instead of an
    // interstitial. False while no source is installed.
    static inline std::function<bool()> RewardAds;
    // Seconds in the background after which a resume shows a backstage interstitial, and
    // the delay before it is asked for.
    static constexpr double kBackgroundSeconds = 5;
    static constexpr float kBackstageDelay = 1;

    std::unique_ptr<AdmobAds> admobAds;
    std::unique_ptr<ApplovinAds> applovinAds;
    std::unique_ptr<IronSourceAds> ironSourceAds;
    std::unique_ptr<FacebookAds> facebookAds;
    engine::Ref<BannerMannagement> banner;
    engine::Ref<InterstitialManagement> interstitial;
    engine::Ref<RewardedManagement> rewarded;

    void OnCreated() override;
    void OnFirstRun() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    void ShowBanner();
    void HideBanner();
    bool IsLoadedRewarded();
    void ShowRewarded(std::function<void()> reward);
    void ShowInterstitialGameStart();
    void ShowInterstitialPartition();
    void ShowInterstitialBackstage();
    // Applies the current configuration to the loaders; one without `country` changes
    // nothing.
    void UpdateConfig();
    void UpdateConfig(const FBAds& ads);

    // The engine's pause (true) and resume notification.
    void OnApplicationPause(bool paused);

    // Creates the host object (kept across scene loads) unless one is live.
    static AdsManagement& Create();
    // Forgets the configuration source, the flags, the game's hooks and the networks' state
    // (a new run, a test).
    static void Reset();

    // A full-screen ad shown through this host is on screen.
    bool fullScreenAd = false;

private:
    void PlugIn();
    // Takes the host's answers out of the game's ad seams.
    static void Unplug();
    static engine::Routine Backstage(engine::Ref<AdsManagement> host);
    int pauseListener = 0;
};
