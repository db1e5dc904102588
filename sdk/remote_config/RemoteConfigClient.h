#pragma once
// The remote-configuration client: default values installed by the game, values fetched
// from the configuration server over the engine's HTTP, and a cache of the last fetch in
// the data folder, so a start whose fetch fails still reads the last fetched values.
//
// Threads: everything runs on the main thread except the dependency check, whose answer
// is delivered on the client's own worker thread (the caller must only set a flag there).
// Fetch completions run on the main thread, inside Http::Poll or inside Fetch itself when
// the cache answers. The client joins its worker when destroyed and aborts a fetch in
// flight, so no callback outlives it.

#include "engine/core/NameTable.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine {
class HttpRequest;
}

namespace sdk {

enum class DependencyStatus { Available, Missing, UpdateRequired, Disabled };
// The names the check's outcome is logged with.
inline constexpr auto kDependencyStatusNames =
    engine::NameTable<DependencyStatus>::Of({{DependencyStatus::Available, "Available"},
                                             {DependencyStatus::Missing, "UnavailableMissing"},
                                             {DependencyStatus::UpdateRequired, "UnavailableUpdaterequired"},
                                             {DependencyStatus::Disabled, "UnavailableDisabled"}},
                                            "UnavailableOther");
const char* ToString(DependencyStatus status);

enum class FetchOutcome {
    None,    // nothing fetched yet in this run
    Fetched, // new values from the server
    Cached,  // the cache was younger than the expiration: no request made
    Failed,  // the request failed; the defaults or the cached values stay in force
};
inline constexpr auto kFetchOutcomeNames =
    engine::NameTable<FetchOutcome>::Of({{FetchOutcome::None, "none"},
                                         {FetchOutcome::Fetched, "fetched"},
                                         {FetchOutcome::Cached, "cached"},
                                         {FetchOutcome::Failed, "failed"}},
                                        "none");
const char* ToString(FetchOutcome outcome);

struct RemoteConfigOptions {
    std::string url;                 // GET answering a JSON object of key -> value
    std::filesystem::path cacheFile; // "" keeps no cache
    // What the dependency check reports (the platform services the client needs).
    DependencyStatus dependencies = DependencyStatus::Available;
    // The wall clock; the engine's device clock unless a test gives its own.
    std::function<std::chrono::system_clock::time_point()> now;
};

class RemoteConfigClient {
public:
    using Clock = std::chrono::system_clock;

    explicit RemoteConfigClient(RemoteConfigOptions options);
    ~RemoteConfigClient();
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    // Asks whether the platform services the client needs are there; `answer` runs on
    // the worker thread. A check already running is waited for first.
    void CheckDependencies(std::function<void(DependencyStatus)> answer);

    void SetDefaults(std::map<std::string, std::string> defaults);

    // Fetches the remote values unless the last fetch is younger than `cacheExpiration`,
    // in which case the cached values serve. `done` runs on the main thread with the
    // outcome; a failed fetch completes too. A new fetch abandons one in flight.
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchOutcome)> done);

    // The fetched value of `key`, else its default, else "".
    std::string GetString(const std::string& key) const;
    // The value read as a 64-bit integer; 0 when it is missing or not a whole number.
    std::int64_t GetInt64(const std::string& key) const;

    bool hasDefaults() const { return defaultsInstalled_; }
    FetchOutcome lastOutcome() const { return lastOutcome_; }
    // When the values in force were fetched from the server (from the cache across
    // runs); nullopt when none ever were.
    std::optional<Clock::time_point> lastFetchTime() const { return fetchTime_; }
    bool HasFetchedValue(const std::string& key) const { return fetched_.contains(key); }

private:
    void LoadCache();
    void SaveCache() const;
    void Complete(FetchOutcome outcome, const std::function<void(FetchOutcome)>& done);
    Clock::time_point Now() const;

    RemoteConfigOptions options_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    bool defaultsInstalled_ = false;
    std::optional<Clock::time_point> fetchTime_;
    FetchOutcome lastOutcome_ = FetchOutcome::None;
    std::shared_ptr<engine::HttpRequest> request_;
    std::thread worker_;
};

} // namespace sdk
