/*
 * Builds an analytics agent from chosen options and keeps a JSON record of its settings. The
 * builder's setters change its own options and return it for chaining; Build checks the key,
 * copies the options into a new agent and writes the first record. After that only the location
 * setting can change, and each change rewrites the whole record. The key is checked and then
 * dropped, not stored.
 */
#include "sdk/analytics/AnalyticsAgent.h"

#include "sdk/analytics/AnalyticsRecord.h"

#include "engine/core/NameTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace sdk {

namespace {
// The level as the agent's file writes it.
constexpr auto kLogLevelNames = engine::NameTable<AgentLogLevel>::Of({{AgentLogLevel::Verbose, "verbose"},
                                                                      {AgentLogLevel::Debug, "debug"},
                                                                      {AgentLogLevel::Info, "info"},
                                                                      {AgentLogLevel::Warning, "warning"},
                                                                      {AgentLogLevel::Error, "error"}},
                                                                     "warning");
} // namespace

AnalyticsAgent::Builder& AnalyticsAgent::Builder::WithCaptureUncaughtExceptions(bool on) {
    // Reaches the record as "crash_reporting".
    options_.crashReporting = on;
    return *this;
}
AnalyticsAgent::Builder& AnalyticsAgent::Builder::WithLogEnabled(bool on) {
    options_.logEnabled = on;
    return *this;
}
AnalyticsAgent::Builder& AnalyticsAgent::Builder::WithLogLevel(AgentLogLevel level) {
    options_.logLevel = level;
    return *this;
}
AnalyticsAgent::Builder& AnalyticsAgent::Builder::WithMessaging(bool on) {
    options_.messaging = on;
    return *this;
}

// The key is checked before anything else, so a bad one leaves no agent and no file. The options
// are copied, so one builder can build several agents.
std::unique_ptr<AnalyticsAgent> AnalyticsAgent::Builder::Build(const std::string& apiKey,
                                                               std::filesystem::path recordFile) const {
    // The message names the rule, never the key.
    if (!IsValidKey(apiKey))
        throw std::invalid_argument("analytics agent: the API key must be 20 upper-case letters and digits");
    // The constructor is private, so std::make_unique cannot call it. The pointer owns the agent
    // before Write runs, so a throw there still frees it.
    std::unique_ptr<AnalyticsAgent> agent(new AnalyticsAgent(options_, std::move(recordFile)));
    agent->Write();
    return agent;
}

bool AnalyticsAgent::IsValidKey(const std::string& apiKey) {
    // Explicit ranges keep the test independent of the locale; an empty key fails on its size.
    return apiKey.size() == 20 && std::all_of(apiKey.begin(), apiKey.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

AnalyticsAgent::AnalyticsAgent(AgentOptions options, std::filesystem::path recordFile)
    : options_(options), recordFile_(std::move(recordFile)) {}

void AnalyticsAgent::SetReportLocation(bool on) {
    reportLocation_ = on;
    // Throws std::runtime_error, as Build does, when the record cannot be written.
    Write();
}

void AnalyticsAgent::Write() const {
    const nlohmann::json record{{"started", true},
                                {"crash_reporting", options_.crashReporting},
                                {"log_enabled", options_.logEnabled},
                                {"log_level", std::string(kLogLevelNames.Name(options_.logLevel))},
                                {"messaging", options_.messaging},
                                {"report_location", reportLocation_}};
    // An empty path counts as written, so an agent without a record file does not throw here.
    if (!WriteAnalyticsRecord(recordFile_, record))
        throw std::runtime_error("analytics agent: its record could not be written");
}

} // namespace sdk
