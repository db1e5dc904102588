/*
 * Runs the remote configuration as a sequence driven by flags. When the network becomes reachable,
 * a dependency check starts; its answer raises loadFirbase, and a later late update installs the
 * defaults and starts the fetch. The fetch's answer raises loadedFirbase, which makes a late
 * update read the values and notify the ads host again. Until then the packaged configuration is
 * in force.
 */
#include "Services/FirebaseManagement.h"

#include "Ads/AdsManagement.h"
#include "Shared/Endpoints.h"
#include "engine/core/Log.h"
#include "engine/core/NameTable.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/platform/Application.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/remote_config/RemoteConfigClient.h"

#include <chrono>

bool FirebaseManagement::rewardAds = false;
bool FirebaseManagement::notworker = false;

namespace {
// The configuration server's address: a setting of its own, else beside the catalogue.
std::string RemoteConfigUrl() {
    auto url = engine::Settings::Get("remote_config_url");
    if (!url.empty())
        return url;
    url = engine::Settings::Get("server_url");
    // Trailing slashes are dropped before the path is appended; an empty server setting gives an
    // empty address rather than a bare path.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url.empty() ? url : url + Endpoints::kRemoteConfig;
}

// What the platform reports to the dependency check; a setting so that tests and
// reviewers can try a device without the services.
constexpr auto kDependencySettingNames =
    engine::NameTable<sdk::DependencyStatus>::Of({{sdk::DependencyStatus::Available, "available"},
                                                  {sdk::DependencyStatus::Missing, "missing"},
                                                  {sdk::DependencyStatus::UpdateRequired, "update_required"},
                                                  {sdk::DependencyStatus::Disabled, "disabled"}},
                                                 "available");
sdk::DependencyStatus DependenciesSetting() {
    const auto value = engine::Settings::Get("remote_config_dependencies", "available");
    // An unrecognised setting counts as available.
    return kDependencySettingNames.Find(value).value_or(sdk::DependencyStatus::Available);
}
} // namespace

FirebaseManagement* FirebaseManagement::Instance() {
    return instance.get();
}

const FBAds& FirebaseManagement::AdsConfig() {
    // Gives callers a valid reference to an empty configuration before the first run or after
    // Reset.
    static const FBAds none;
    return adsConfig ? *adsConfig : none;
}

void FirebaseManagement::Reset() {
    adsConfig.reset();
    rewardAds = false;
    notworker = false;
}

FirebaseManagement::FirebaseManagement() = default;
FirebaseManagement::~FirebaseManagement() = default;

void FirebaseManagement::OnCreated() {
    instance = ref<FirebaseManagement>();
    // The ads host reads the configuration in force and the game-start flag from here.
    AdsManagement::AdsConfig = [] { return AdsConfig(); };
    AdsManagement::RewardAds = [] { return rewardAds; };
}

void FirebaseManagement::OnFirstRun() {
    loadFirbase = false;
    loadedFirbase = false;
    const auto data = engine::Application::persistentDataPath();
    remoteConfig_ = std::make_unique<sdk::RemoteConfigClient>(
        sdk::RemoteConfigOptions{.url = RemoteConfigUrl(),
                                 .cacheFile = data / "remote_config.json",
                                 .dependencies = DependenciesSetting()});
    // The lambda holds a bare pointer to the client, so firebaseAds may read values only while
    // remoteConfig_ exists.
    firebaseAds = FirebaseAds(
        [client = remoteConfig_.get()](const std::string& key) { return client->GetString(key); });
    country = engine::Application::RegionCode();
    adsConfig = firebaseAds.SetLocalConfig();
    configSource_ = "packaged";
    analytics_ = std::make_unique<sdk::AnalyticsClient>(data / "analytics.json");
    analytics_->SetAnalyticsCollectionEnabled(true);
}

void FirebaseManagement::OnLateUpdate() {
    // Reading and clearing are one atomic step, so an answer the worker sets at that moment is not
    // lost between the two.
    if (loadFirbase.exchange(false))
        InstallDefaultsAndFetch();
    if (loadedFirbase) {
        loadedFirbase = false;
        engine::Log::Info("<color=#FF0000> 激活远程配置</color>");
        ReadConfig();
        UpdateAdsHost();
    }
    if (engine::Http::IsReachable()) {
        // notworker latches the reachable period: the check is issued once, and only losing the
        // network rearms it.
        if (notworker)
            return;
        notworker = true;
        CheckDependencies();
    } else {
        notworker = false;
    }
}

void FirebaseManagement::OnDestroyed() {
    // Join the worker now: its answer must not reach an object being torn down.
    remoteConfig_.reset();
}

void FirebaseManagement::InstallDefaultsAndFetch() {
    auto defaults = firebaseAds.GetDefaultConfig();
    // A default of '0' makes rewardAds false until a fetched value says otherwise.
    defaults.insert_or_assign(kGameStartKey, std::string(1, '0'));
    remoteConfig_->SetDefaults(std::move(defaults));
    // Read before the fetch is started, so the defaults are already applied while it runs.
    ReadConfig();
    // The outcome is not examined: a failed fetch also raises loadedFirbase, and ReadConfig then
    // works with whatever values the client holds. The reference is checked because the component
    // may be gone by the time the answer comes.
    remoteConfig_->Fetch(std::chrono::hours(24), [self = ref<FirebaseManagement>()](sdk::FetchOutcome) {
        if (!self)
            return;
        engine::Log::Info("<color=#FF0000> Firebase 获取数据完成</color>");
        self->loadedFirbase = true;
    });
    UpdateAdsHost();
}

void FirebaseManagement::ReadConfig() {
    // An unreadable document changes nothing: the configuration in force stays usable.
    if (auto reading = firebaseAds.GetServerValue(country); reading.country)
        adsConfig = std::move(reading);
    // The source is the region's code if that key has a value, else "ALL" if that key was fetched,
    // else "packaged".
    if (!remoteConfig_->GetString(country).empty())
        configSource_ = country;
    else
        configSource_ =
            remoteConfig_->HasFetchedValue(FirebaseAds::kAllKey) ? FirebaseAds::kAllKey : "packaged";
    rewardAds = remoteConfig_->GetInt64(kGameStartKey) != 0;
}

void FirebaseManagement::UpdateAdsHost() {
    // Counted even when no ads host exists, since the automation probe compares this number with
    // the dependency checks.
    ++configUpdates_;
    if (auto* host = AdsManagement::Instance.get())
        host->UpdateConfig();
}

void FirebaseManagement::CheckDependencies() {
    ++dependencyChecks_;
    // Capturing this is sound because OnDestroyed resets the client, which joins the worker before
    // the object goes away.
    remoteConfig_->CheckDependencies([this](sdk::DependencyStatus status) {
        // On the client's worker thread: log and set the flag, nothing else.
        if (status == sdk::DependencyStatus::Available) {
            engine::Log::Info("<color=#FF0000> 确认 Google Play 服务版本要求,可以使用 Firebase</color>");
            loadFirbase = true;
        } else {
            engine::Log::Info(
                std::string(
                    "<color=#FF0000> 没有 Google Play 服务版本要求,无法解决所有Firebase依赖项: </color>") +
                sdk::ToString(status));
        }
    });
}
