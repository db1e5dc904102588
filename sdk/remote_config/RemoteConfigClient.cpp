/*
 * Serves configuration values from two maps, fetched ones first and defaults behind them. The
 * constructor fills the fetched map and its time from the cache file; Fetch then either lets those
 * values stand or asks the server, and a good answer replaces both and is saved. Every outcome
 * passes through Complete, and a failure leaves the values as they were. The dependency check runs
 * apart from this, on a worker thread that touches no client state.
 */
#include "sdk/remote_config/RemoteConfigClient.h"

#include "engine/core/File.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/Application.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace sdk {

const char* ToString(DependencyStatus status) {
    return kDependencyStatusNames.Name(status).data();
}

const char* ToString(FetchOutcome outcome) {
    return kFetchOutcomeNames.Name(outcome).data();
}

namespace {
// Values are kept as text; numbers and flags in the answer are written as JSON writes
// them, so "1" and 1 read alike. Nested objects and arrays are not configuration values.
std::optional<std::string> AsText(const nlohmann::json& value) {
    if (value.is_string())
        return value.get<std::string>();
    // A JSON true becomes "true" and 1.5 becomes "1.5"; null is dropped like the nested values.
    if (value.is_number() || value.is_boolean())
        return value.dump();
    return std::nullopt;
}

std::map<std::string, std::string> ReadValues(const nlohmann::json& object) {
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : object.items())
        if (auto text = AsText(value))
            values.emplace(key, std::move(*text));
    return values;
}
} // namespace

RemoteConfigClient::RemoteConfigClient(RemoteConfigOptions options) : options_(std::move(options)) {
    LoadCache();
}

RemoteConfigClient::~RemoteConfigClient() {
    // The completion handler captures this, so the request must be stopped before the members go.
    if (request_)
        request_->Abort();
    // Destroying a joinable std::thread ends the program, so the destructor waits for a running
    // answer to return.
    if (worker_.joinable())
        worker_.join();
}

RemoteConfigClient::Clock::time_point RemoteConfigClient::Now() const {
    return options_.now ? options_.now() : engine::Application::Now();
}

void RemoteConfigClient::CheckDependencies(std::function<void(DependencyStatus)> answer) {
    // Assigning over a joinable std::thread would also end the program. The call blocks until the
    // earlier answer returns, so it must not be made from inside an answer.
    if (worker_.joinable())
        worker_.join();
    worker_ = std::thread([status = options_.dependencies, answer = std::move(answer)] {
        if (answer)
            answer(status);
    });
}

void RemoteConfigClient::SetDefaults(std::map<std::string, std::string> defaults) {
    defaults_ = std::move(defaults);
    defaultsInstalled_ = true;
}

void RemoteConfigClient::Fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchOutcome)> done) {
    // Comes before the cache test, so a call the cache answers also abandons the request in
    // flight, whose done is then dropped.
    if (request_) {
        request_->Abort();
        request_.reset();
    }
    // With a fetch at second 1000 and an expiration of 60, second 1059 is served from the cache
    // and 1060 asks the server. A clock set back to 999 asks too, as the age would be negative; an
    // expiration of zero always asks.
    if (fetchTime_ && Now() - *fetchTime_ < cacheExpiration && Now() >= *fetchTime_) {
        Complete(FetchOutcome::Cached, done);
        return;
    }
    if (options_.url.empty()) {
        Complete(FetchOutcome::Failed, done);
        return;
    }
    request_ = engine::Http::Get(options_.url);
    request_->OnCompleted([this, done = std::move(done)](engine::HttpRequest& request) {
        // Cleared before done runs, so that a Fetch started from done does not abort the request
        // that has just finished.
        request_.reset();
        if (!request.succeeded()) {
            engine::Log::Warning("remote configuration fetch failed: " + request.error());
            Complete(FetchOutcome::Failed, done);
            return;
        }
        // With exceptions off, bad JSON gives a discarded value, which fails the object test
        // below.
        const auto answer = nlohmann::json::parse(request.body(), nullptr, false);
        if (!answer.is_object()) {
            engine::Log::Warning("remote configuration answer is not a JSON object");
            Complete(FetchOutcome::Failed, done);
            return;
        }
        // Replaces the whole map: a key the server no longer sends falls back to its default.
        fetched_ = ReadValues(answer);
        fetchTime_ = Now();
        SaveCache();
        Complete(FetchOutcome::Fetched, done);
    });
}

void RemoteConfigClient::Complete(FetchOutcome outcome, const std::function<void(FetchOutcome)>& done) {
    // Set before done runs, so the callback can already read it from lastOutcome.
    lastOutcome_ = outcome;
    if (done)
        done(outcome);
}

std::string RemoteConfigClient::GetString(const std::string& key) const {
    if (auto found = fetched_.find(key); found != fetched_.end())
        return found->second;
    if (auto found = defaults_.find(key); found != defaults_.end())
        return found->second;
    return {};
}

std::int64_t RemoteConfigClient::GetInt64(const std::string& key) const {
    const auto text = GetString(key);
    std::int64_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "42" gives 42, while "42x", "4.2", " 42" and a number too
    // large for 64 bits give 0.
    if (error != std::errc() || rest != end)
        return 0;
    return value;
}

void RemoteConfigClient::LoadCache() {
    if (options_.cacheFile.empty())
        return;
    const auto text = engine::File::ReadText(options_.cacheFile);
    if (!text)
        return;
    const auto cache = nlohmann::json::parse(*text, nullptr, false);
    // Both fields are checked before either is used, so a damaged cache leaves values and time
    // unset together.
    if (!cache.is_object() || !cache.contains("fetch_time") || !cache["fetch_time"].is_number_integer() ||
        !cache.contains("values") || !cache["values"].is_object()) {
        engine::Log::Warning("remote configuration cache unreadable, ignored");
        return;
    }
    fetched_ = ReadValues(cache["values"]);
    fetchTime_ = Clock::time_point(std::chrono::seconds(cache["fetch_time"].get<std::int64_t>()));
}

void RemoteConfigClient::SaveCache() const {
    if (options_.cacheFile.empty() || !fetchTime_)
        return;
    const nlohmann::json cache{
        {"fetch_time",
         std::chrono::duration_cast<std::chrono::seconds>(fetchTime_->time_since_epoch()).count()},
        {"values", fetched_}};
    const auto text = cache.dump();
    if (!engine::File::WriteBytes(options_.cacheFile,
                                  {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}))
        engine::Log::Warning("remote configuration cache could not be written");
}

} // namespace sdk
