/*
 * Tests the start of the remote configuration and analytics components against an in-process
 * server, with their files in a temporary directory. A remote configuration run goes through a
 * dependency check, the packaged defaults and then a fetch, and the tests follow it by counting
 * configuration updates. The check answers on its own thread and the fetch over HTTP, so most
 * tests run frames until a state is reached instead of for a fixed time. Settings, network state,
 * region and clock are process-wide and have to be put back afterwards.
 */
#include "Procedures/Game.h"
#include "Services/FirebaseManagement.h"
#include "Services/FlurryManagement.h"
#include "StoreFixture.h"
#include "engine/core/File.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/platform/Application.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "sdk/remote_config/RemoteConfigClient.h"
#include "tools/TestCatalogueRoot.h"
#include "tools/catalogue-server/CatalogueServer.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

// An ads configuration whose banner spacing tells where it came from.
std::string AdsDocument(int bannerSpacing) {
    // Inner brace pairs become JSON objects. The empty lists are written as json::array() because
    // empty braces would turn into null.
    return nlohmann::json{
        {"country",
         {{"banner",
           {{"rule", {{"ratio", 100}, {"spacing", bannerSpacing}}}, {"layer", nlohmann::json::array()}}},
          {"interstitial",
           {{"spacing", 1}, {"seat", nlohmann::json::array()}, {"layer", nlohmann::json::array()}}},
          {"rewarded", {{"spacing", 1}, {"ratio", 100}, {"layer", nlohmann::json::array()}}}}}}
        .dump();
}

// Returns -1 when no country configuration is loaded, a value none of the test documents use.
int BannerSpacing() {
    const auto& country = FirebaseManagement::AdsConfig().country;
    return country ? country->banner.rule.spacing : -1;
}

class ServicesTest : public StoreFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, since the data path set below uses its directory.
        StoreFixture::SetUp();
        Game::Reset();
        engine::Application::SetPersistentDataPath(dir_);
        engine::Application::SetRegionCode("DE");
        root_.WriteInRoot("catalogue.json", R"({"banners":[],"groups":[]})");
        // The region DE has an empty value on purpose, so the default setup exercises the fallback
        // to "ALL". ads_game_start is the value behind the rewardAds flag.
        WriteRemote({{"ALL", AdsDocument(11)}, {"DE", ""}, {"ads_game_start", 1}});
        server_ = std::make_unique<tools::CatalogueServer>(
            tools::CatalogueServerOptions{.root = root_.path(), .token = "t"});
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        // Both settings have to be in place before a test calls Start, because the sequence begins
        // in the component's first frame.
        engine::Settings::Set("remote_config_url", server_->url() + "/remote-config");
        engine::Settings::Set("remote_config_dependencies", "available");
    }
    void TearDown() override {
        Game::Reset();
        // The offline test ends with the network switched off.
        engine::Http::SetNetworkEnabled(true);
        engine::Http::Shutdown();
        engine::Application::SetRegionCode("");
        engine::Settings::Set("remote_config_url", "");
        engine::Settings::Set("remote_config_dependencies", "");
        StoreFixture::TearDown();
    }

    // May be called while the server is running: the new document is what the next fetch receives.
    void WriteRemote(const nlohmann::json& values) { root_.WriteInRoot("remote-config.json", values.dump()); }

    // Runs one frame so that the component has started before its instance is handed out. The
    // reference is valid until the next Game::Reset.
    FirebaseManagement& Start() {
        auto object = engine::SceneObject::Create("FirebaseManagement");
        object->AddComponent<FirebaseManagement>();
        Frame();
        return *FirebaseManagement::Instance();
    }

    // One frame as the application runs it, HTTP polled in the input phase.
    static void Frame() {
        engine::Http::Poll(5);
        engine::Engine::RunFrame(1.0f / 30.0f);
    }
    // Runs frames until `done` (the dependency check answers on a thread of its own).
    static bool FramesUntil(const std::function<bool()>& done, int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            Frame();
            // Gives the dependency check's thread real time to answer; without the pause 300
            // frames could pass before it has run.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Until a fetch has been applied and the ads host told about it a second time.
    static bool Settled(FirebaseManagement& firebase, int updates) {
        // A successful run makes two updates, one for the defaults and one for the fetched values.
        // The count is a lower bound, so tests that need it exact compare it separately.
        return FramesUntil([&] { return firebase.configUpdates() >= updates && !firebase.loadedFirbase; });
    }

    TestCatalogueRoot root_;
    std::unique_ptr<tools::CatalogueServer> server_;
};

TEST_F(ServicesTest, TheStartSequenceAppliesDefaultsThenTheFetchedValues) {
    auto& firebase = Start();
    EXPECT_EQ(firebase.country, "DE");
    EXPECT_EQ(firebase.configSource(), "packaged");
    EXPECT_TRUE(FirebaseManagement::AdsConfig().country)
        << "the packaged configuration from the first frame on";
    EXPECT_EQ(firebase.dependencyChecks(), 1);

    // Defaults first: the flag is still off and the packaged document is in force.
    ASSERT_TRUE(FramesUntil([&] { return firebase.configUpdates() == 1; }));
    EXPECT_FALSE(FirebaseManagement::rewardAds);
    EXPECT_TRUE(firebase.remoteConfig().hasDefaults());

    // Then the fetch: the region's empty value falls back to "ALL".
    ASSERT_TRUE(Settled(firebase, 2));
    EXPECT_TRUE(FirebaseManagement::rewardAds);
    EXPECT_EQ(BannerSpacing(), 11);
    EXPECT_EQ(firebase.configSource(), "ALL");
    EXPECT_EQ(firebase.remoteConfig().lastOutcome(), sdk::FetchOutcome::Fetched);
    for (int i = 0; i < 10; ++i)
        Frame();
    // The ten extra frames would show a sequence that starts again although the network has not
    // changed.
    EXPECT_EQ(firebase.dependencyChecks(), 1) << "one sequence while the network stays up";
    EXPECT_EQ(firebase.configUpdates(), 2);
}

TEST_F(ServicesTest, ARegionWithAValueUsesOnlyThatValue) {
    // Both keys hold a document, and the spacings 11 and 22 reveal which one was applied. The zero
    // flag must keep rewardAds off even after the fetch.
    WriteRemote({{"ALL", AdsDocument(11)}, {"DE", AdsDocument(22)}, {"ads_game_start", 0}});
    auto& firebase = Start();
    ASSERT_TRUE(Settled(firebase, 2));
    EXPECT_EQ(BannerSpacing(), 22);
    EXPECT_EQ(firebase.configSource(), "DE");
    EXPECT_FALSE(FirebaseManagement::rewardAds);
}

TEST_F(ServicesTest, OfflineAtStartTheSequenceRunsOnceWhenTheNetworkComesAndAgainEachTimeItReturns) {
    engine::Http::SetNetworkEnabled(false);
    auto& firebase = Start();
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(firebase.dependencyChecks(), 0);
    EXPECT_EQ(firebase.configUpdates(), 0) << "the ads host hears nothing while offline";
    EXPECT_EQ(firebase.configSource(), "packaged");

    int updates = 0;
    for (int period = 1; period <= 3; ++period) {
        engine::Http::SetNetworkEnabled(true);
        // Each period online runs the whole sequence again and adds two updates, so the third ends
        // at 6 updates and 3 dependency checks.
        updates += 2;
        ASSERT_TRUE(Settled(firebase, updates)) << "period " << period;
        EXPECT_EQ(firebase.dependencyChecks(), period);
        EXPECT_EQ(firebase.configUpdates(), updates);
        engine::Http::SetNetworkEnabled(false);
        // One frame offline lets the component notice the loss; the next return of the network
        // then counts as a new one.
        Frame();
        EXPECT_FALSE(FirebaseManagement::notworker);
    }
}

TEST_F(ServicesTest, ANegativeDependencyCheckInstallsNothingAndFetchesNothing) {
    engine::Settings::Set("remote_config_dependencies", "missing");
    auto& firebase = Start();
    // There is no state to wait for when nothing should happen, so a fixed number of frames gives
    // the check time to answer. The count of 1 below shows that it was made.
    for (int i = 0; i < 30; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(firebase.dependencyChecks(), 1);
    EXPECT_FALSE(firebase.remoteConfig().hasDefaults());
    EXPECT_EQ(firebase.remoteConfig().lastOutcome(), sdk::FetchOutcome::None);
    EXPECT_EQ(firebase.configUpdates(), 0);
}

TEST_F(ServicesTest, AServerThatIsDownLeavesTheCachedValuesInForceAndADayOldCacheIsNotRefetched) {
    {
        auto& firebase = Start();
        ASSERT_TRUE(Settled(firebase, 2));
        EXPECT_EQ(BannerSpacing(), 11);
    }
    // A later run within the day: the cache answers, the server is not asked.
    Game::Reset();
    // Changes the spacing and drops the flag on the server, so finding 11 and rewardAds still on
    // proves that the values came from the cache.
    WriteRemote({{"ALL", AdsDocument(33)}});
    {
        auto& firebase = Start();
        ASSERT_TRUE(Settled(firebase, 2));
        EXPECT_EQ(firebase.remoteConfig().lastOutcome(), sdk::FetchOutcome::Cached);
        EXPECT_EQ(BannerSpacing(), 11);
        EXPECT_TRUE(FirebaseManagement::rewardAds);
    }
    // Two days later with the server down: the fetch fails and the cache stays in force.
    Game::Reset();
    server_->Stop();
    // Moves the clock past the cache's one-day lifetime, which forces a real fetch attempt against
    // the stopped server. The failed fetch must still complete the sequence with its second
    // update.
    engine::Application::AdvanceWallClock(2 * 24 * 3600.0f);
    {
        auto& firebase = Start();
        ASSERT_TRUE(Settled(firebase, 2));
        EXPECT_EQ(firebase.remoteConfig().lastOutcome(), sdk::FetchOutcome::Failed);
        EXPECT_EQ(BannerSpacing(), 11);
        EXPECT_EQ(firebase.configSource(), "ALL");
        EXPECT_TRUE(FirebaseManagement::rewardAds);
    }
    // Undoes the shift, since the clock belongs to the whole process and later tests would see it.
    engine::Application::AdvanceWallClock(-2 * 24 * 3600.0f);
}

TEST_F(ServicesTest, TheAnalyticsAgentStartsWithAValidKeyAndTheGameGoesOnWithoutItOtherwise) {
    for (const char* key : {"ABCDEFGHIJ0123456789", "not-a-valid-key"}) {
        Game::Reset();
        engine::Settings::Set("analytics_key", key);
        auto object = engine::SceneObject::Create("FlurryManagement");
        object->AddComponent<FlurryManagement>();
        Frame();
        // The first key has 20 characters and the second 15, so length is enough to tell the two
        // apart here.
        const bool valid = std::string(key).size() == 20;
        ASSERT_TRUE(FlurryManagement::Instance());
        EXPECT_EQ(FlurryManagement::Instance()->agent() != nullptr, valid) << key;
        const auto record = engine::File::ReadText(dir_ / "analytics_agent.json");
        ASSERT_EQ(record.has_value(), valid) << key;
        EXPECT_TRUE(!record || record->find(key) == std::string::npos) << "the key is never written";
        // Otherwise the record written for the valid key would still be there in the second round
        // and look as if the invalid key had started an agent. Removing a missing file is not an
        // error.
        std::filesystem::remove(dir_ / "analytics_agent.json");
    }
    engine::Settings::Set("analytics_key", "");
}

} // namespace
