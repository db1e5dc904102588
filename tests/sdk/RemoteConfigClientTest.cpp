/*
 * Runs the remote config client against a local catalogue server and checks which value wins: the
 * fetched, the cached or the default one. Clients made by the fixture share one cache file and one
 * hand-set clock, so a second client plays a later run of the program and moving now_ ages the
 * cache. FetchNow starts a fetch and polls the HTTP layer until the callback has run. The last two
 * tests need no server: they check how integers are read and on which thread the dependency check
 * answers.
 */
#include "sdk/remote_config/RemoteConfigClient.h"
#include "engine/net/Http.h"
#include "tools/TestCatalogueRoot.h"
#include "tools/catalogue-server/CatalogueServer.h"

#include <atomic>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

using namespace std::chrono_literals;
using sdk::FetchOutcome;
using sdk::RemoteConfigClient;

namespace {

class RemoteConfigClientTest : public testing::Test {
protected:
    void SetUp() override {
        root_.WriteInRoot("catalogue.json", R"({"banners":[],"groups":[]})");
        root_.WriteInRoot("remote-config.json",
                          R"({"ALL":{"country":{"banner":{}}},"US":"","DE":"de-text","ads_game_start":1})");
        server_ = std::make_unique<tools::CatalogueServer>(
            tools::CatalogueServerOptions{.root = root_.path(), .token = "t"});
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
    }
    // Runs before the fixture's members are destroyed, so the HTTP layer is shut down while
    // server_ still exists.
    void TearDown() override { engine::Http::Shutdown(); }

    // The clock lambda reads now_ through this at the time of the call, so a change to now_ also
    // reaches clients that already exist.
    std::unique_ptr<RemoteConfigClient> Client(std::string url = {}) {
        return std::make_unique<RemoteConfigClient>(
            sdk::RemoteConfigOptions{.url = url.empty() ? server_->url() + "/remote-config" : url,
                                     .cacheFile = root_.outside() / "remote-config-cache.json",
                                     .now = [this] { return now_; }});
    }

    // Polls as the frame loop does until the fetch has completed.
    static FetchOutcome FetchNow(RemoteConfigClient& client) {
        // Stays empty until the callback runs. After 150 polls without an answer the result is
        // None, which equals none of the expected outcomes.
        std::optional<FetchOutcome> outcome;
        client.Fetch(24h, [&](FetchOutcome result) { outcome = result; });
        for (int frame = 0; frame < 150 && !outcome; ++frame)
            engine::Http::Poll(33);
        return outcome.value_or(FetchOutcome::None);
    }

    TestCatalogueRoot root_;
    std::unique_ptr<tools::CatalogueServer> server_;
    // A fixed start keeps expiry independent of the real time; tests move it by hand.
    RemoteConfigClient::Clock::time_point now_ = RemoteConfigClient::Clock::time_point(1'800'000'000s);
};

TEST_F(RemoteConfigClientTest, FetchedValuesOverrideTheDefaultsAndObjectValuesReadAsTheirJsonText) {
    auto client = Client();
    client->SetDefaults({{"ALL", "packaged"}, {"ads_game_start", "0"}, {"only_default", "d"}});
    EXPECT_EQ(client->GetString("ALL"), "packaged");
    EXPECT_EQ(client->GetInt64("ads_game_start"), 0);

    ASSERT_EQ(FetchNow(*client), FetchOutcome::Fetched);
    // Parsed before comparing, so spacing in the returned text does not matter.
    EXPECT_EQ(nlohmann::json::parse(client->GetString("ALL")),
              nlohmann::json::parse(R"({"country":{"banner":{}}})"));
    EXPECT_EQ(client->GetString("US"), "");
    EXPECT_EQ(client->GetString("DE"), "de-text");
    EXPECT_EQ(client->GetInt64("ads_game_start"), 1);
    EXPECT_EQ(client->GetString("only_default"), "d");
    EXPECT_EQ(client->GetString("absent"), "");
    EXPECT_EQ(client->lastFetchTime(), now_);
}

TEST_F(RemoteConfigClientTest, AFetchWithinTheExpirationReadsTheCacheEvenInALaterRun) {
    // The temporary client is gone at the end of this statement; what later clients can know of
    // this fetch is in the cache file.
    ASSERT_EQ(FetchNow(*Client()), FetchOutcome::Fetched);
    // The server now answers something else; a later run within a day must not ask it.
    root_.WriteInRoot("remote-config.json", R"({"DE":"changed"})");
    now_ += 23h;
    auto later = Client();
    EXPECT_EQ(later->GetString("DE"), "de-text"); // the cache is in force from the start
    EXPECT_EQ(FetchNow(*later), FetchOutcome::Cached);
    EXPECT_EQ(later->GetString("DE"), "de-text");

    // Now 25 h after the first fetch, beyond the 24 h limit. Had the cached answer renewed the
    // fetch time, only 2 h would count and this fetch would not reach the server.
    now_ += 2h; // past the expiration
    EXPECT_EQ(FetchNow(*later), FetchOutcome::Fetched);
    EXPECT_EQ(later->GetString("DE"), "changed");
}

TEST_F(RemoteConfigClientTest, AFailedFetchCompletesAndLeavesTheCachedValuesOrTheDefaultsInForce) {
    ASSERT_EQ(FetchNow(*Client()), FetchOutcome::Fetched);
    server_->Stop();
    // Makes the 24 h cache too old, so the client has to try the stopped server instead of
    // answering Cached.
    now_ += 48h;
    auto cached = Client();
    cached->SetDefaults({{"DE", "default"}});
    EXPECT_EQ(FetchNow(*cached), FetchOutcome::Failed);
    EXPECT_EQ(cached->GetString("DE"), "de-text");

    // With neither cache nor server, the defaults are all that is left to read.
    std::filesystem::remove(root_.outside() / "remote-config-cache.json");
    auto fresh = Client();
    fresh->SetDefaults({{"DE", "default"}});
    EXPECT_EQ(FetchNow(*fresh), FetchOutcome::Failed);
    EXPECT_EQ(fresh->GetString("DE"), "default");
    EXPECT_FALSE(fresh->lastFetchTime());
}

TEST_F(RemoteConfigClientTest, AnAnswerThatIsNotAnObjectFailsAndADamagedCacheIsIgnored) {
    root_.WriteInRoot("remote-config.json", R"(["not", "an", "object"])");
    EXPECT_EQ(FetchNow(*Client()), FetchOutcome::Failed);
    // The JSON breaks off after a key, so it cannot be parsed.
    root_.Write(root_.outside() / "remote-config-cache.json", "{\"fetch_time\":");
    auto client = Client();
    client->SetDefaults({{"k", "v"}});
    EXPECT_EQ(client->GetString("k"), "v");
    EXPECT_FALSE(client->lastFetchTime());
}

TEST(RemoteConfigClient, IntegersReadOnlyFromWholeNumbers) {
    RemoteConfigClient client({});
    client.SetDefaults({{"one", "1"},
                        {"big", "9007199254740993"},
                        {"negative", "-4"},
                        {"float", "1.5"},
                        {"text", "yes"},
                        {"empty", ""},
                        {"trailing", "2x"}});
    // A text that is not a whole number from end to end reads as 0: "2x" must not give 2, nor
    // "1.5" give 1.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"one", 1},   {"big", 9007199254740993}, {"negative", -4}, {"float", 0}, {"text", 0},
        {"empty", 0}, {"trailing", 0},           {"missing", 0}};
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(client.GetInt64(key), expected) << key;
}

TEST(RemoteConfigClient, TheDependencyCheckAnswersOnAWorkerThread) {
    for (const auto status : {sdk::DependencyStatus::Available, sdk::DependencyStatus::Missing}) {
        RemoteConfigClient client({.dependencies = status});
        // Set last in the callback, so once the test sees true, the two plain variables written
        // before it can be read without a data race.
        std::atomic<bool> answered = false;
        std::thread::id answeringThread;
        sdk::DependencyStatus reported{};
        client.CheckDependencies([&](sdk::DependencyStatus answer) {
            answeringThread = std::this_thread::get_id();
            reported = answer;
            answered = true;
        });
        for (int i = 0; i < 500 && !answered; ++i)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(answered);
        EXPECT_EQ(reported, status);
        EXPECT_NE(answeringThread, std::this_thread::get_id());
    }
}

} // namespace
