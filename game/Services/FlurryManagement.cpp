/*
 * Starts the analytics agent on the first run with the key read at creation, and keeps running
 * without an agent if that fails.
 */
#include "Services/FlurryManagement.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/Application.h"
#include "sdk/analytics/AnalyticsAgent.h"

#include <exception>

FlurryManagement* FlurryManagement::Instance() {
    return instance.get();
}

FlurryManagement::FlurryManagement() = default;
FlurryManagement::~FlurryManagement() = default;

void FlurryManagement::OnCreated() {
    instance = ref<FlurryManagement>();
    // Read here because OnFirstRun passes the key to the builder.
    FLURRY_API_KEY = engine::Settings::Get("analytics_key");
}

void FlurryManagement::OnFirstRun() {
    try {
        agent_ =
            sdk::AnalyticsAgent::Builder()
                .WithCaptureUncaughtExceptions(true)
                .WithLogEnabled(true)
                .WithLogLevel(sdk::AgentLogLevel::Verbose)
                .WithMessaging(true)
                .Build(FLURRY_API_KEY, engine::Application::persistentDataPath() / "analytics_agent.json");
        agent_->SetReportLocation(true);
        engine::Log::Info("Flurry 初始化成功");
    } catch (const std::exception& error) {
        // An exception from SetReportLocation comes after agent_ was assigned; the reset makes
        // agent() return null for that failure too.
        agent_.reset();
        engine::Log::Info("Flurry 初始化失败");
        engine::Log::Debug(error.what());
    }
}
