/*
 * Runs the layered ad loaders, and some single network adapters, against simulated networks on a
 * clock stepped in 1/30 s frames. Most tests write the networks' settings, put a loader on a fresh
 * host object, hand it layers through UpdateData and start the first layer with InitStratify.
 * Frames then deliver fills and failures, while layerID tells which layer is being tried and
 * IsLoaded names the network that filled. Settings have to be written before loading starts,
 * because a load is answered according to them.
 */
#include "Ads/AdmobInterstitial.h"
#include "Ads/BannerMannagement.h"
#include "Ads/FacebookInterstitial.h"
#include "Ads/FacebookRewarded.h"
#include "Ads/InterstitialManagement.h"
#include "Ads/RewardedManagement.h"
#include "engine/ui/Button.h"
#include "game/AdsFixture.h"
#include "sdk/ads/TestAdOverlay.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace {

// Every network fills after 0.5 s unless a test says otherwise.
constexpr const char* kAllFill = R"({
    "admob": {"fill": 100, "latency": 0.5}, "applovin": {"fill": 100, "latency": 0.5},
    "iron_source": {"fill": 100, "latency": 0.5}, "facebook": {"fill": 100, "latency": 0.5}})";

class AdsLoaderTest : public AdsFixture {
protected:
    // Each call puts a new object in host, so a test that loops over cases gets a loader with no
    // state from the case before. The loader is a component of that object, and Init needs the
    // same object.
    template <class Loader> Loader& MakeLoader() {
        host = Host();
        auto& loader = host.get()->AddComponent<Loader>();
        loader.Init(*host.get());
        return loader;
    }
    engine::Ref<engine::SceneObject> host;
};

// The ratio is an exclusive bound: with a ratio of 60, a draw of 60 loads nothing and a draw of 59
// loads.
TEST_F(AdsLoaderTest, BannerPassLoadsOnlyWhenTheDrawIsBelowTheRatio) {
    Networks(kAllFill);
    struct Case {
        int draw;
        const char* loaded;
    };
    for (const Case c : {Case{60, "none"}, Case{59, "admob"}}) {
        SCOPED_TRACE(c.draw);
        Game::Reset();
        auto& banner = MakeLoader<BannerMannagement>();
        // The draw has to be fixed before InitStratify, which decides whether this pass loads at
        // all.
        AdsRandom::Use([draw = c.draw] { return draw; });
        banner.UpdateData({Layer(1, 10, {Ad("admob", "b1")})}, 60, 600);
        banner.InitStratify();
        EXPECT_EQ(banner.isTimeOut, c.draw >= 60); // no pass: the layer's clock never starts
        // One second is twice the 0.5 s latency and well inside the layer's 10 s, so "none" can't
        // mean that the answer is still on its way.
        Seconds(1);
        EXPECT_EQ(banner.IsLoaded(), c.loaded);
    }
}

// A negative time-out counts failures instead of seconds: -3 allows three per network, so two
// networks give 6 before the next layer is tried.
TEST_F(AdsLoaderTest, CountBasedInterstitialLayerMovesOnAfterEveryNetworkUsedItsAllowance) {
    Networks(R"({"admob": {"pattern": "x", "latency": 0.1}, "facebook": {"pattern": "x", "latency": 0.15},
                 "applovin": {"fill": 100, "latency": 0.1}})");
    auto& loader = MakeLoader<InterstitialManagement>();
    loader.UpdateData(
        {Layer(1, -3, {Ad("admob", "i1"), Ad("facebook", "i2")}), Layer(2, 30, {Ad("applovin", "i3")})}, 100,
        100, 100, 60, 0, 0, 0);
    loader.InitStratify();
    EXPECT_EQ(loader.filedCount, 6); // 2 networks x 3
    int mostFailures = 0;
    // count2 is sampled before each frame and the loop ends once the layer changes, so the highest
    // value seen is 5. Were the fifth and sixth failures to land in one frame, 5 would be missed;
    // the unequal latencies of 0.1 s and 0.15 s keep the two networks apart. The limit of 300
    // frames ends the loop if the layer never moves on.
    for (int frame = 0; frame < 30 * 10 && loader.layerID == 0; ++frame) {
        mostFailures = std::max(mostFailures, loader.count2);
        Frames(1);
    }
    EXPECT_EQ(mostFailures, 5); // the sixth counted failure is the one that moves on
    EXPECT_EQ(loader.layerID, 1);
    Seconds(0.5f);
    EXPECT_EQ(loader.IsLoaded(), "applovin");
}

TEST_F(AdsLoaderTest, InterstitialLayerWithTimeOutZeroTimesOutOnTheNextStep) {
    Networks(kAllFill);
    auto& loader = MakeLoader<InterstitialManagement>();
    loader.UpdateData({Layer(1, 0, {Ad("admob", "i1")}), Layer(2, 30, {Ad("facebook", "i2")})}, 100, 100, 100,
                      60, 0, 0, 0);
    loader.InitStratify();
    EXPECT_EQ(loader.layerID, 0);
    // The step is called directly, not through a frame, so no game time passes and admob's fill,
    // due after 0.5 s, can't arrive first.
    loader.UpdateTimer();
    EXPECT_EQ(loader.layerID, 1);
}

TEST_F(AdsLoaderTest, PartitionWithTwoSkipsShowsOnTheThirdTriggerOnceTheSpacingHasPassed) {
    Networks(kAllFill);
    auto& loader = MakeLoader<InterstitialManagement>();
    // The 2 after the three ratios is the spacing in seconds, and the last three numbers are
    // skips, of which the partition moment uses the middle one.
    loader.UpdateData({Layer(1, 30, {Ad("admob", "i1")})}, 100, 100, 100, 2, 0, 2, 0);
    loader.ResetTimer();
    loader.InitStratify();
    Seconds(1);
    ASSERT_EQ(loader.IsLoaded(), "admob");
    // Within the spacing nothing shows, however often the moment comes.
    for (int i = 0; i < 3; ++i)
        loader.ShowInterstitialPartition();
    EXPECT_FALSE(sdk::ads::TestAdOverlay::CardShown());
    // Clears whatever the three early calls left in the counter, so that the triggers below count
    // from zero.
    loader.number = 0;
    // Together with the first second this makes 2.5 s, past the spacing of 2 s.
    Seconds(1.5f);
    ASSERT_TRUE(loader.isTimer);
    for (int completion = 1; completion <= 3; ++completion) {
        loader.ShowInterstitialPartition();
        EXPECT_EQ(sdk::ads::TestAdOverlay::CardShown(), completion == 3) << completion;
    }
    EXPECT_EQ(loader.number, 0);
    EXPECT_FALSE(loader.isTimer); // the spacing starts again
}

TEST_F(AdsLoaderTest, BannerLoaderNeverAnswersApplovinSoItsLayerTimesOut) {
    Networks(kAllFill);
    auto& banner = MakeLoader<BannerMannagement>();
    banner.UpdateData({Layer(1, 2, {Ad("applovin", "b1")}), Layer(2, 10, {Ad("admob", "b2")})}, 100, 600);
    banner.InitStratify();
    // Later than the 0.5 s fill but earlier than the layer's 2 s time-out.
    Seconds(1.5f);
    EXPECT_EQ(banner.layerID, 0);
    EXPECT_EQ(banner.IsLoaded(), "none");
    // The network itself holds a filled banner, so the "none" above comes from the loader and not
    // from a missing fill.
    EXPECT_TRUE(sdk::ads::AdNetworks::Describe()["applovin"]["banner"]["loaded"].get<bool>());
    Seconds(1);
    EXPECT_EQ(banner.layerID, 1);
    Seconds(1);
    EXPECT_EQ(banner.IsLoaded(), "admob");
}

// Watching for 1 s falls short of the 2 s in reward_seconds and earns nothing; 3 s earns exactly
// one reward.
TEST_F(AdsLoaderTest, RewardedCloseRestartsTheWaterfallAndRewardsOnlyAWatchedAd) {
    Networks(R"({"facebook": {"pattern": "x", "latency": 0.1},
                 "admob": {"fill": 100, "latency": 0.2, "reward_seconds": 2}})");
    struct Case {
        float watch;
        int rewards;
    };
    for (const Case c : {Case{1, 0}, Case{3, 1}}) {
        SCOPED_TRACE(c.watch);
        Game::Reset();
        auto& loader = MakeLoader<RewardedManagement>();
        loader.UpdateData({Layer(1, 1, {Ad("facebook", "r1")}), Layer(2, 30, {Ad("admob", "r2")})}, 100, 600);
        loader.InitStratify();
        // Facebook's layer gives up after 1 s and admob fills 0.2 s later, so 2 s is enough to
        // reach a loaded second layer.
        Seconds(2);
        ASSERT_EQ(loader.layerID, 1);
        ASSERT_EQ(loader.IsLoaded(), "admob");
        int rewards = 0;
        loader.ShowRewarded([&rewards] { ++rewards; });
        ASSERT_TRUE(sdk::ads::TestAdOverlay::CardShown());
        Seconds(c.watch);
        // The player closes the card.
        const auto shown = sdk::ads::TestAdOverlay::Describe();
        ASSERT_EQ(shown.size(), 1u);
        engine::SceneObject* close = engine::SceneObject::Find("TestAds/TestCard/Card/Close");
        ASSERT_NE(close, nullptr);
        close->GetComponent<engine::ui::Button>()->onClick.Invoke();
        // Just one frame: after another second the first layer would time out again and layerID
        // would no longer read 0.
        Frames(1);
        EXPECT_FALSE(sdk::ads::TestAdOverlay::CardShown());
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(loader.layerID, 0); // back at the first layer
    }
}

// An allowance of 0 means retrying without end and reporting nothing. An allowance of 3 reports
// three failures, then stops with isTimer set and loadTimer at 4.
TEST_F(AdsLoaderTest, AdapterAllowanceDecidesWhetherFailuresAreReportedAndWhenItGivesUp) {
    Networks(R"({"admob": {"pattern": "x", "latency": 0.1}})");
    struct Case {
        int allowance;
        int reports;
        bool retrying;
    };
    for (const Case c : {Case{0, 0, true}, Case{3, 3, false}}) {
        SCOPED_TRACE(c.allowance);
        Game::Reset();
        host = Host();
        auto& adapter = host.get()->AddComponent<AdmobInterstitial>();
        int reports = 0;
        adapter.updateCount = [&reports] { ++reports; };
        adapter.Init("i1", {}, 1, {}, c.allowance);
        adapter.Load();
        Seconds(20); // about 18 retries' worth
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(!adapter.isTimer, c.retrying);
        EXPECT_EQ(adapter.loadTimer, c.allowance == 0 ? 0 : c.allowance + 1);
    }
}

// Interstitials and rewarded ads that release their ad object when it closes make a fresh
// one at the next Init, even for the same unit id: the released object is never used.
template <class Adapter> void ShowsAgainAfterClose(engine::SceneObject& host) {
    auto& adapter = host.AddComponent<Adapter>();
    int loads = 0, closes = 0;
    const auto init = [&] {
        adapter.Init(
            "unit", [&closes] { ++closes; }, 1, [&loads] { ++loads; }, 0);
    };
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        init();
        adapter.Load();
        // 15 frames are 0.5 s, exactly the latency in kAllFill.
        AdsFixture::Frames(15);
        ASSERT_EQ(loads, round);
        ASSERT_TRUE(adapter.IsLoaded());
        AdsFixture::ShowAndClose(adapter);
        EXPECT_EQ(closes, round);
        EXPECT_FALSE(adapter.IsLoaded());
    }
}

TEST_F(AdsLoaderTest, AnAdReleasedOnCloseIsReplacedByAFreshOne) {
    Networks(kAllFill);
    host = Host();
    ShowsAgainAfterClose<AdmobInterstitial>(*host.get());
    ShowsAgainAfterClose<FacebookInterstitial>(*host.get());
    ShowsAgainAfterClose<FacebookRewarded>(*host.get());
}

} // namespace

namespace {

// Networks that fail at the start of a load can't use up a count-based allowance, so the layer
// falls back to a 60 s clock instead of waiting forever. The checks at 59 s and 61 s bracket that
// limit.
TEST_F(AdsLoaderTest, ACountBasedLayerWhoseNetworksAllThrowIsGivenSixtySeconds) {
    Networks(R"({"admob": {"start_fails": true}, "facebook": {"start_fails": true},
                 "applovin": {"fill": 100, "latency": 0.5}})");
    auto& loader = MakeLoader<InterstitialManagement>();
    loader.UpdateData(
        {Layer(1, -2, {Ad("admob", "i1"), Ad("facebook", "i2")}), Layer(2, 30, {Ad("applovin", "i3")})}, 100,
        100, 100, 600, 0, 0, 0);
    loader.InitStratify();
    EXPECT_EQ(loader.timeOut, 60);
    EXPECT_FALSE(loader.istimeOut);
    Seconds(59);
    EXPECT_EQ(loader.layerID, 0);
    Seconds(2);
    EXPECT_EQ(loader.layerID, 1);
    Seconds(1);
    EXPECT_EQ(loader.IsLoaded(), "applovin");
}

} // namespace
