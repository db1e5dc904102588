/*
 * Exposes the two analytics and configuration services to automation scripts: a probe that tells
 * when the fetched values are applied, and a state field that reports their condition. Both look
 * the live instances up at each call, so registering does not require the services to exist.
 */
#include "Services/ServicesAutomation.h"

#include "Services/FirebaseManagement.h"
#include "Services/FlurryManagement.h"
#include "engine/platform/Script.h"
#include "sdk/remote_config/RemoteConfigClient.h"

#include <chrono>
#include <nlohmann/json.hpp>

namespace {
// `wait-until services applied`: every start sequence issued so far has applied its
// fetched values (two configuration updates per sequence: defaults, then the fetch).
bool Matches(const std::string& name) {
    const auto* firebase = FirebaseManagement::Instance();
    if (!firebase || !firebase->configSourceKnown() || name != "applied")
        return false;
    // One check needs two updates, two checks need four. After a network return the count is 2
    // against 4, so the probe is false again until the new sequence finishes. A status other than
    // available brings no updates and keeps it false.
    return firebase->dependencyChecks() > 0 &&
           firebase->configUpdates() == 2 * firebase->dependencyChecks() && !firebase->loadedFirbase;
}
} // namespace

void ServicesAutomation::Register() {
    engine::Script::RegisterProbe(
        "services",
        {Matches, [] { return engine::Script::State().value("services", nlohmann::json()).dump(); }});
    engine::Script::RegisterStateField("services", []() -> nlohmann::json {
        const auto* firebase = FirebaseManagement::Instance();
        // The field is null until the client exists, because remoteConfig() dereferences it.
        if (!firebase || !firebase->isActiveAndEnabled() || !firebase->configSourceKnown())
            return nullptr;
        const auto& config = firebase->remoteConfig();
        // Stays null while the client has no fetch time; otherwise it is whole seconds since the
        // clock's epoch.
        nlohmann::json fetchTime = nullptr;
        if (const auto time = config.lastFetchTime())
            fetchTime = std::chrono::duration_cast<std::chrono::seconds>(time->time_since_epoch()).count();
        return {{"region", firebase->country},
                {"defaults", config.hasDefaults()},
                {"fetch_time", fetchTime},
                {"fetch", sdk::ToString(config.lastOutcome())},
                {"rewardAds", FirebaseManagement::rewardAds},
                {"config", firebase->configSource()},
                {"dependency_checks", firebase->dependencyChecks()},
                {"config_updates", firebase->configUpdates()},
                {"analytics_agent", FlurryManagement::Instance() && FlurryManagement::Instance()->agent()}};
    });
}
