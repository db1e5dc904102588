#include "Services/ServicesAutomation.h"

#include "Services/FirebaseManagement.h"
#include "Services/FlurryManagement.h"
#include "engine/platform/Script.h"
#include "sdk/remote_config/RemoteConfigClient.h"

#include <chrono>

void ServicesAutomation::Register() {
    engine::Script::RegisterStateField("services", []() -> nlohmann::json {
        const auto* firebase = FirebaseManagement::Instance();
        if (!firebase || !firebase->isActiveAndEnabled() || !firebase->configSourceKnown())
            return nullptr;
        const auto& config = firebase->remoteConfig();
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
