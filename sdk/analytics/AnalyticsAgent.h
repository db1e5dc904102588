#pragma once
// The second analytics client: an agent built with its options and started with an API
// key. What it is told is written to a small JSON file in the data folder; the key itself
// is never written nor logged (only whether one was given).

#include <filesystem>
#include <memory>
#include <string>

namespace sdk {

enum class AgentLogLevel { Verbose, Debug, Info, Warning, Error };

struct AgentOptions {
    bool crashReporting = false;
    bool logEnabled = false;
    AgentLogLevel logLevel = AgentLogLevel::Warning;
    bool messaging = false;
};

class AnalyticsAgent {
public:
    class Builder {
    public:
        Builder& WithCaptureUncaughtExceptions(bool on);
        Builder& WithLogEnabled(bool on);
        Builder& WithLogLevel(AgentLogLevel level);
        Builder& WithMessaging(bool on);
        // Starts the agent. Throws std::invalid_argument for a key that is not 20
        // upper-case letters and digits, std::runtime_error when the record cannot be
        // written.
        std::unique_ptr<AnalyticsAgent> Build(const std::string& apiKey,
                                              std::filesystem::path recordFile) const;

    private:
        AgentOptions options_;
    };

    void SetReportLocation(bool on);
    const AgentOptions& options() const { return options_; }
    bool reportsLocation() const { return reportLocation_; }

    static bool IsValidKey(const std::string& apiKey);

private:
    AnalyticsAgent(AgentOptions options, std::filesystem::path recordFile);
    void Write() const;

    AgentOptions options_;
    std::filesystem::path recordFile_;
    bool reportLocation_ = false;
};

} // namespace sdk
