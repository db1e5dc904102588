#pragma once
// Starts the remote configuration and its companion analytics, installs the defaults,
// fetches the remote values and turns them into the ads configuration in force and the
// game-start flag `rewardAds`. Watches the network and runs the whole sequence again each
// time it comes back. Placed in the first scene; lives for the whole run.
//
// Threads: the dependency check answers on the remote-configuration client's worker
// thread and only sets `loadFirbase`; everything else runs on the main thread in the
// late update, after every object's update.

#include "Ads/FBAds.h"
#include "Ads/FirebaseAds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace sdk {
class AnalyticsClient;
class RemoteConfigClient;
} // namespace sdk

class FirebaseManagement : public engine::Component {
public:
    static constexpr const char* kGameStartKey = "ads_game_start";

    // The live instance, or null.
    static FirebaseManagement* Instance();
    // The ads configuration in force: the packaged one from the first frame on, later the
    // region's or "ALL" remote value.
    static const FBAds& AdsConfig();
    // The remote flag "ads_game_start": a game start shows a rewarded ad instead of an
    // interstitial.
    static bool rewardAds;
    // The network is reachable and the start sequence was issued for this period.
    static bool notworker;
    // Forgets the configuration and the flags (a new run, a test).
    static void Reset();

    FirebaseManagement();
    ~FirebaseManagement() override;

    FirebaseAds firebaseAds;
    std::string country;
    // Set by the dependency check's answer (worker thread); consumed on the next frame.
    std::atomic<bool> loadFirbase = false;
    // Set when a fetch has completed; consumed on the next frame.
    bool loadedFirbase = false;

    // What `state` reports: region, defaults, last fetch, `rewardAds`, configuration source.
    std::string configSource() const { return configSource_; }
    // False until the object has first run (the client exists from then on).
    bool configSourceKnown() const { return remoteConfig_ != nullptr; }
    const sdk::RemoteConfigClient& remoteConfig() const { return *remoteConfig_; }
    int dependencyChecks() const { return dependencyChecks_; }
    int configUpdates() const { return configUpdates_; }

    void OnCreated() override;
    void OnFirstRun() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;

private:
    void InstallDefaultsAndFetch();
    void ReadConfig();
    void UpdateAdsHost();
    void CheckDependencies();

    static inline engine::Ref<FirebaseManagement> instance;
    static inline std::optional<FBAds> adsConfig;

    std::string configSource_ = "packaged";
    int dependencyChecks_ = 0;
    int configUpdates_ = 0;
    std::unique_ptr<sdk::AnalyticsClient> analytics_;
    // Last member: destroyed first, so its worker thread is joined before anything the
    // dependency check's answer touches goes away.
    std::unique_ptr<sdk::RemoteConfigClient> remoteConfig_;
};
