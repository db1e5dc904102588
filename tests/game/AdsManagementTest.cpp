/*
 * Drives the ads host as a whole, with its banner, interstitial and rewarded loaders fed from one
 * configuration. Start installs the configuration source, creates the host, applies the settings
 * and runs a frame; the tests then trigger moments such as a new configuration, a return from the
 * background or a game start. Results are read from the loaders' counters and from what the
 * simulated networks and the ad overlay report.
 */
#include "Ads/AdsManagement.h"
#include "Ads/BannerMannagement.h"
#include "Ads/InterstitialManagement.h"
#include "Ads/RewardedManagement.h"
#include "Board/GameAds.h"
#include "Frame/Global.h"
#include "engine/platform/Application.h"
#include "game/AdsFixture.h"
#include "sdk/ads/TestAdOverlay.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Only the interstitial layers and the backstage skips vary; banner and rewarded each get a single
// admob layer. The ratios of 100 keep the draw from holding anything back. Mind the order:
// rewarded takes 600 before 100, the reverse of the banner's rule.
FBAds Config(std::vector<FBLayer> interstitialLayers, int backstageSkips = 0) {
    FBCountry country;
    country.banner.rule = {100, 600};
    country.banner.layer = {{1, 30, {{"admob", "b1", 1}}}};
    country.rewarded = {600, 100, {{1, 30, {{"admob", "r1", 1}}}}};
    country.interstitial.spacing = 1;
    country.interstitial.seat = {
        {"game_start", {0, 100, 0}}, {"partition", {0, 100, 0}}, {"backstage", {backstageSkips, 100, 0}}};
    country.interstitial.layer = std::move(interstitialLayers);
    FBAds ads;
    ads.country = std::move(country);
    return ads;
}

class AdsManagementTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // Replaces the empty settings written by the base SetUp, so this has to come after it.
        Networks(R"({"admob": {"fill": 100, "latency": 0.2}, "facebook": {"fill": 100, "latency": 0.2}})");
    }
    AdsManagement& Start(FBAds config) {
        // The lambda keeps its own copy of the configuration, since the source can be asked again
        // after Start has returned.
        AdsManagement::AdsConfig = [config] { return config; };
        auto& host = AdsManagement::Create();
        host.UpdateConfig();
        Frames(1);
        return host;
    }
};

// Sorting has to be stable: the sort values 3, 1, 2, 1 give first-a, first-b, second, third, with
// the two equal layers in the order they were written.
TEST_F(AdsManagementTest, LayersAreUsedInSortOrderAndAConfigurationWithoutCountryChangesNothing) {
    auto& host = Start(Config({{3, 30, {{"facebook", "third", 1}}},
                               {1, 30, {{"admob", "first-a", 1}}},
                               {2, 30, {{"admob", "second", 1}}},
                               {1, 30, {{"admob", "first-b", 1}}}}));
    auto* interstitial = host.interstitial.get();
    ASSERT_NE(interstitial, nullptr);
    std::vector<std::string> order;
    for (const auto& layer : interstitial->layers)
        order.push_back(layer.ads[0].ads_id);
    EXPECT_EQ(order, (std::vector<std::string>{"first-a", "first-b", "second", "third"}));

    // Moving off layer 0 first makes a restart visible, as it would put layerID back to 0.
    interstitial->NextLayer();
    ASSERT_EQ(interstitial->layerID, 1);
    host.UpdateConfig(FBAds{});
    EXPECT_EQ(interstitial->layerID, 1);
    EXPECT_EQ(interstitial->layers.size(), 4u);
    Seconds(0.5f);
    EXPECT_EQ(interstitial->IsLoaded(), "admob"); // still loading with the previous settings
}

TEST_F(AdsManagementTest, ReturnFromBackgroundAsksTheBackstageMomentOnlyAfterMoreThanFiveSeconds) {
    struct Case {
        const char* name;
        float away;
        bool adShownFirst;
        int asked;
    };
    // The third case is away for longer than five seconds, yet asks nothing because a full-screen
    // ad was open when the game left the screen.
    for (const Case c : {Case{"six seconds", 6, false, 1}, Case{"four seconds", 4, false, 0},
                         Case{"an ad's own page", 10, true, 0}}) {
        SCOPED_TRACE(c.name);
        Game::Reset();
        // Backstage skips many triggers, so its counter shows each time it is asked.
        auto& host = Start(Config({{1, 30, {{"admob", "i1", 1}}}}, 10));
        auto* interstitial = host.interstitial.get();
        if (c.adShownFirst) {
            // Gives the rewarded ad time to fill (0.2 s), otherwise there would be nothing to show
            // and fullScreenAd would stay unset.
            Seconds(0.5f);
            host.ShowRewarded({});
            ASSERT_TRUE(host.fullScreenAd);
        }
        engine::Application::EnterBackground();
        // No frames run in the background, so the time away has to come from the wall clock.
        engine::Application::AdvanceWallClock(c.away);
        engine::Application::EnterForeground();
        // The question comes about one second after the return: not yet at 0.9 s, but done at 1.2
        // s.
        Seconds(0.9f);
        EXPECT_EQ(interstitial->count, 0);
        Seconds(0.3f);
        EXPECT_EQ(interstitial->count, c.asked);
        Seconds(2);
        EXPECT_EQ(interstitial->count, c.asked); // asked once
    }
}

TEST_F(AdsManagementTest, BannerShowsOnlyWhileAGameIsOnScreen) {
    auto& host = Start(Config({{1, 30, {{"admob", "i1", 1}}}}));
    Seconds(0.5f);
    auto networks = sdk::ads::AdNetworks::Describe();
    EXPECT_TRUE(networks["admob"]["banner"]["loaded"].get<bool>());
    EXPECT_FALSE(networks["admob"]["banner"]["shown"].get<bool>());
    // The flag is static and outlives the host, so the test sets it before each call and leaves it
    // false at the end.
    BannerMannagement::isShowBanner = true;
    host.ShowBanner();
    EXPECT_TRUE(sdk::ads::AdNetworks::Describe()["admob"]["banner"]["shown"].get<bool>());
    BannerMannagement::isShowBanner = false;
    host.HideBanner();
    EXPECT_FALSE(sdk::ads::AdNetworks::Describe()["admob"]["banner"]["shown"].get<bool>());
}

} // namespace

namespace {

TEST_F(AdsManagementTest, AGameStartShowsARewardedAdInsteadWhenTheRemoteFlagIsSet) {
    for (const bool rewardAds : {false, true}) {
        SCOPED_TRACE(rewardAds);
        Game::Reset();
        // Networks also resets the simulated networks, so the second pass doesn't start with ads
        // loaded in the first.
        Networks(R"({"admob": {"fill": 100, "latency": 0.2}})");
        Start(Config({{1, 30, {{"admob", "i1", 1}}}}));
        // The flag is consulted when the game-start moment comes, so setting it after Start is
        // early enough.
        AdsManagement::RewardAds = [rewardAds] { return rewardAds; };
        Seconds(1.5f); // loaded, and past the 1 s between interstitials
        GameAds::Request(GameAds::GameStart);
        const auto shown = sdk::ads::TestAdOverlay::Describe();
        ASSERT_EQ(shown.size(), 1u) << shown;
        EXPECT_EQ(shown[0]["format"], rewardAds ? "rewarded" : "interstitial");
    }
}

} // namespace
