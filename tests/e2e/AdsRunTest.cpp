// Ads in headless runs of the real game, on simulated networks that always fill: the
// game-start interstitial and the banner, the partition interstitial between the regions
// of a split-screen puzzle, the rewarded ad behind the hint button, and the backstage
// interstitial after a pause.

#include "e2e/CatalogueRun.h"
#include "e2e/DrivenGame.h"
#include "e2e/GameProcess.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The file goes beside the data folder, not into it: for `.../ads-start` it is
// `.../ads-start-ads.json`. The unnamed stream is destroyed at the end of its statement, so the
// text is flushed and closed before the path reaches the game.
fs::path AlwaysFill(const fs::path& data) {
    const fs::path file = data.parent_path() / (data.filename().string() + "-ads.json");
    std::ofstream(file) << R"({"admob": {"fill": 100, "latency": 0.5, "reward_seconds": 3},
        "applovin": {"fill": 100, "latency": 0.5}, "iron_source": {"fill": 100, "latency": 0.5},
        "facebook": {"fill": 100, "latency": 0.5}})";
    return file;
}

// Without an answer this is a null value, and for a line that is not JSON a discarded one, since
// parse exceptions are off. `is_object()` is false for both.
nlohmann::json StateOf(DrivenGame& game) {
    const auto line = game.State();
    return line ? nlohmann::json::parse(*line, nullptr, false) : nlohmann::json();
}

// The pointer leads into `state`, so it is valid only until that object is reassigned or
// destroyed. Never pass a temporary.
const nlohmann::json* ShownAd(const nlohmann::json& state, const std::string& format) {
    for (const auto& ad : state["ads"]["shown"])
        if (ad["format"] == format)
            return &ad;
    return nullptr;
}

// `rect` is x, y, width, height. With integer halves, [100, 200, 50, 31] gives "tap 125 215".
std::string TapCentre(const nlohmann::json& rect) {
    return "tap " + std::to_string(rect[0].get<int>() + rect[2].get<int>() / 2) + " " +
           std::to_string(rect[1].get<int>() + rect[3].get<int>() / 2);
}

// Taps the close button of the full-screen ad `state` shows.
void CloseCard(DrivenGame& game, const nlohmann::json& state) {
    // Entries without a `close` rectangle are passed over. The caller's `state` is a snapshot from
    // before the tap, so it has to be read again afterwards.
    for (const auto& ad : state["ads"]["shown"])
        if (ad.contains("close"))
            game.Send(TapCentre(ad["close"]));
    game.Send("wait-until ad none 30");
}

// Waits until an interstitial may show: one is loaded and the minimum interval since the
// configuration was applied (20 s in the packaged one) has passed.
void WaitForInterstitial(DrivenGame& game) {
    // Game time stands still between commands, so each poll has to end in a `wait` or the interval
    // would never run out. The limit is 60 polls of 30, 1800 in all.
    for (int i = 0; i < 60; ++i) {
        const nlohmann::json state = StateOf(game);
        const auto& loader = state["ads"]["loaders"]["interstitial"];
        if (loader.is_object() && loader["spacingRunning"] == false && loader["loaded"] != "none")
            return;
        game.Send("wait 30");
    }
    // This marks the test as failed but does not stop it, so the caller's next steps still run.
    ADD_FAILURE() << "no interstitial became ready";
}

// DrivenGame cannot be copied or moved, so it has to be constructed directly in the return
// statement. Naming `--ads` replaces the runs' default of no ads.
DrivenGame StartGame(const fs::path& data, const std::string& server) {
    return DrivenGame(data, {"--server", server, "--ads", AlwaysFill(data).string()});
}

} // namespace

TEST(AdsRun, AGameStartsWithItsInterstitialAndPlaysAboveTheBanner) {
    const auto server = StartServer(SampleCatalogue());
    const auto data = FreshFolder("ads-start");
    DrivenGame game = StartGame(data, server->url());
    game.Send("wait-until procedure HOME 900");
    // The wait comes before `play` so that an ad is loaded and allowed at the moment the game
    // starts.
    WaitForInterstitial(game);
    game.Send("play p01peaks 24");
    game.Send("wait-until ad interstitial 300");
    nlohmann::json state = StateOf(game);
    ASSERT_NE(ShownAd(state, "interstitial"), nullptr) << state["ads"];
    // The ad comes up on the way into the puzzle; GAME is awaited only after the card is closed.
    EXPECT_EQ(state["procedure"], "TRANSITION");
    CloseCard(game, state);
    game.Send("wait-until procedure GAME 900");
    game.Send("wait 30");
    state = StateOf(game);
    const nlohmann::json* banner = ShownAd(state, "banner");
    ASSERT_NE(banner, nullptr) << state["ads"];
    const int bannerTop = (*banner)["rect"][1];
    EXPECT_EQ(bannerTop + (*banner)["rect"][3].get<int>(), kRunScreenHeight)
        << "along the bottom of the screen";
    // An empty tray would let the loop below pass without checking a single piece.
    ASSERT_FALSE(state["tray"].empty());
    for (const auto& item : state["tray"])
        EXPECT_LE(item["rect"][1].get<int>() + item["rect"][3].get<int>(), bannerTop) << item;
    const auto& hint = state["hintButton"]["rect"];
    EXPECT_LE(hint[1].get<int>() + hint[3].get<int>(), bannerTop) << hint;

    const GameRun run = game.Finish();
    ASSERT_EQ(run.status, 0) << run.log;
    // The log covers the whole run, so it also catches a second ad that came and went between two
    // state snapshots.
    EXPECT_EQ(LinesStartingWith(run.log, "@ad SHOW interstitial").size(), 1u) << run.log;
    EXPECT_EQ(LinesStartingWith(run.log, "@ad CLOSE interstitial").size(), 1u) << run.log;
    EXPECT_EQ(LinesStartingWith(run.log, "@ad SHOW banner").size(), 1u) << run.log;
}

TEST(AdsRun, ASplitPuzzleShowsThePartitionInterstitialBetweenItsRegions) {
    const auto server = StartServer(SampleCatalogue());
    const auto data = FreshFolder("ads-partition");
    DrivenGame game = StartGame(data, server->url());
    game.Send("wait-until procedure HOME 900");
    game.Send("play p01peaks 35 split");
    game.Send("wait-until procedure GAME 900");
    game.Send("wait 30");
    // Play began without waiting for a ready ad, so a start interstitial is possible but not
    // certain. One left open would be mistaken for the partition ad in the loop below.
    if (const nlohmann::json state = StateOf(game); ShownAd(state, "interstitial"))
        CloseCard(game, state); // the game-start one
    // An ad has to be ready before the first region is finished, so this wait comes before any
    // piece is moved.
    WaitForInterstitial(game);
    int partitionShownInRegion = -1;
    nlohmann::json state;
    // Each step drops at most one piece, so 35 pieces leave 45 of the 80 steps for turns that only
    // wait.
    for (int step = 0; step < 80 && partitionShownInRegion < 0; ++step) {
        state = StateOf(game);
        ASSERT_TRUE(state.is_object()) << "no answer";
        // Looking for the ad first means that one brought up by the last drop is seen before
        // another drag is sent.
        if (ShownAd(state, "interstitial")) {
            partitionShownInRegion = state["region"];
            CloseCard(game, state);
            break;
        }
        bool placed = false;
        // Only the first visible item is tried. If no group has its index, `placed` stays false
        // and the step waits before reading a fresh state.
        for (const auto& item : state["tray"]) {
            if (item["visible"] != true)
                continue;
            for (const auto& group : state["groups"])
                if (group["index"] == item["group"]) {
                    // The finger goes down a fixed distance inside the item's top-left corner and
                    // is released on the group's target.
                    game.Send("drag " + std::to_string(item["rect"][0].get<int>() + Px(140)) + " " +
                              std::to_string(item["rect"][1].get<int>() + Px(140)) + " " +
                              std::to_string(group["target"][0].get<int>()) + " " +
                              std::to_string(group["target"][1].get<int>()) + " 20");
                    game.Send("wait 8");
                    placed = true;
                    break;
                }
            break;
        }
        if (!placed)
            game.Send("wait 10");
    }
    // Regions count from 0, so 1 is the second. A value of -1 means that no ad appeared within the
    // 80 steps.
    EXPECT_EQ(partitionShownInRegion, 1) << "shown as the second region starts: " << state;
    state = StateOf(game);
    EXPECT_EQ(ShownAd(state, "interstitial"), nullptr);
    const GameRun run = game.Finish();
    ASSERT_EQ(run.status, 0) << run.log;
    // The count includes any game-start ad, so the partition interstitial has to be the only one
    // of the run.
    EXPECT_EQ(LinesStartingWith(run.log, "@ad SHOW interstitial").size(), 1u) << run.log;
}

TEST(AdsRun, AtZeroHintsTheHintButtonShowsARewardedAdThatGivesThree) {
    const auto server = StartServer(SampleCatalogue());
    const auto data = FreshFolder("ads-hints");
    DrivenGame game = StartGame(data, server->url());
    game.Send("wait-until procedure HOME 900");
    game.Send("play p01peaks 24");
    game.Send("wait-until procedure GAME 900");
    game.Send("wait 30");
    nlohmann::json state = StateOf(game);
    if (ShownAd(state, "interstitial")) {
        CloseCard(game, state); // the game-start one
        state = StateOf(game);
    }
    // The loop below relies on this number: three taps use up three hints and leave 0.
    ASSERT_EQ(state["hints"], 3) << state;
    // The position is read once and used for all four taps, the last of which asks for the ad.
    const std::string tapHint = TapCentre(state["hintButton"]["rect"]);
    for (int i = 0; i < 3; ++i) {
        game.Send(tapHint);
        game.Send("wait 20");
    }
    state = StateOf(game);
    ASSERT_EQ(state["hints"], 0);
    // Spending the last hint must not open the ad by itself; only a tap at zero hints does.
    ASSERT_EQ(ShownAd(state, "rewarded"), nullptr);
    ASSERT_NE(state["ads"]["loaders"]["rewarded"]["loaded"], "none") << state["ads"];
    game.Send(tapHint);
    game.Send("wait-until ad rewarded 30");
    game.Send("wait 120"); // the 3 s countdown to the reward
    state = StateOf(game);
    ASSERT_NE(ShownAd(state, "rewarded"), nullptr) << state["ads"];
    // The reward arrives while the ad is still up, taking the hints from 0 to 3. The same check
    // after closing shows that the close does not grant it again, which would give 6.
    EXPECT_EQ(state["hints"], 3);
    CloseCard(game, state);
    state = StateOf(game);
    EXPECT_EQ(state["hints"], 3);
    EXPECT_EQ(ShownAd(state, "rewarded"), nullptr);

    const GameRun run = game.Finish();
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(LinesStartingWith(run.log, "@ad SHOW rewarded").size(), 1u) << run.log;
    EXPECT_EQ(LinesStartingWith(run.log, "@ad CLOSE rewarded").size(), 1u) << run.log;
}

TEST(AdsRun, APauseOfMoreThanFiveSecondsShowsTheBackstageInterstitialOnResume) {
    const auto server = StartServer(SampleCatalogue());
    const auto data = FreshFolder("ads-backstage");
    DrivenGame game = StartGame(data, server->url());
    game.Send("wait-until procedure HOME 900");
    // With an ad known to be ready, its absence after the short pause can only come from the
    // pause's length.
    WaitForInterstitial(game);
    game.Send("pause 4");
    // This is longer than the 40 in which the ad appears after the long pause, so a late one would
    // be noticed here.
    game.Send("wait 60");
    nlohmann::json state = StateOf(game);
    EXPECT_EQ(ShownAd(state, "interstitial"), nullptr) << state["ads"];
    game.Send("pause 6");
    game.Send("wait 20");
    state = StateOf(game);
    EXPECT_EQ(ShownAd(state, "interstitial"), nullptr) << "a second after the resume, not before";
    // The two waits bracket the delay: after 20 there is no ad yet, after 40 in all it is up.
    game.Send("wait 20");
    state = StateOf(game);
    EXPECT_NE(ShownAd(state, "interstitial"), nullptr) << state["ads"];
    const GameRun run = game.Finish();
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(LinesStartingWith(run.log, "@ad SHOW interstitial").size(), 1u) << run.log;
}

namespace {

// The board area's lower edge on screen (pixels, y down) after `commands`, and the top of
// the tray's pieces and of the banner, if one is up.
struct BoardEdges {
    // The tops start at 1 << 30, far below any screen, so a missing tray or banner never fails a
    // "not below" comparison.
    int areaBottom = 0;
    int trayTop = 1 << 30;
    int bannerTop = 1 << 30;
};

// Sends the commands, lets the board settle and measures it. With an empty list it measures the
// board as it stands.
BoardEdges EdgesAfter(DrivenGame& game, const std::vector<std::string>& commands) {
    for (const auto& command : commands)
        game.Send(command);
    game.Send("wait 10");
    const nlohmann::json state = StateOf(game);
    BoardEdges edges;
    const auto& area = state["camera"]["area"];
    EXPECT_TRUE(area.is_array()) << state["camera"];
    // An ASSERT cannot be used in a function that returns a value, so the failed EXPECT is
    // followed by a return of the default edges.
    if (!area.is_array())
        return edges;
    edges.areaBottom = area[1].get<int>() + area[3].get<int>();
    // With y pointing down, the smallest top belongs to the piece that reaches highest.
    for (const auto& item : state["tray"])
        edges.trayTop = std::min(edges.trayTop, item["rect"][1].get<int>());
    if (const nlohmann::json* banner = ShownAd(state, "banner"))
        edges.bannerTop = (*banner)["rect"][1];
    return edges;
}

} // namespace

TEST(AdsRun, APannedOrZoomedBoardNeverPassesUnderTheTrayOrTheBanner) {
    const auto server = StartServer(SampleCatalogue());
    for (const bool ads : {true, false}) {
        SCOPED_TRACE(ads ? "banner shown" : "no banner");
        // Each pass has its own data folder, so progress from the first cannot change the puzzle
        // of the second.
        const auto data = FreshFolder(ads ? "ads-pan" : "ads-pan-none");
        DrivenGame game =
            ads ? StartGame(data, server->url()) : DrivenGame(data, {"--server", server->url()});
        game.Send("wait-until procedure HOME 900");
        game.Send("play p01peaks 24 full"); // the whole board at once, which pans and zooms
        game.Send("wait-until procedure GAME 900");
        game.Send("wait 30");
        if (const nlohmann::json state = StateOf(game); ShownAd(state, "interstitial"))
            CloseCard(game, state);
        // Play has begun once the board area is on screen and the tray holds every piece.
        nlohmann::json start;
        for (int i = 0; i < 60; ++i) {
            game.Send("wait 30");
            start = StateOf(game);
            if (start["camera"].contains("area") && start["tray"].size() == 24)
                break;
        }
        ASSERT_TRUE(start["camera"].contains("area")) << start["camera"];
        // The comparison works both ways: the banner must be up with ads and absent without them.
        EXPECT_EQ(ShownAd(start, "banner") != nullptr, ads) << start["ads"]["shown"];

        // A hard pan towards the bottom, from the board's middle to the screen's edge.
        const BoardEdges before = EdgesAfter(game, {});
        const BoardEdges panned = EdgesAfter(game, {"drag " + At(540, 1000) + " " + At(540, 2330) + " 20"});
        // A board that had not moved would pass the two limits below without testing them.
        EXPECT_GT(panned.areaBottom, before.areaBottom) << "the board moved down";
        EXPECT_LE(panned.areaBottom, panned.trayTop);
        // Without ads `bannerTop` is still 1 << 30, so in that pass the tray alone sets the limit.
        EXPECT_LE(panned.areaBottom, panned.bannerTop);
        // Zoomed in the board may reach under them, as long as its top stays in view; zoomed
        // out again it is back above them.
        EdgesAfter(game, {"pinch " + At(540, 1100) + " " + At(200, 900) + " 20",
                          "drag " + At(540, 900) + " " + At(540, 2330) + " 20",
                          "drag " + At(540, 900) + " " + At(540, 2330) + " 20"});
        // No drag follows the pinches, so zooming out has to bring the board back above the tray
        // by itself.
        const BoardEdges zoomedOut =
            EdgesAfter(game, {"pinch " + At(540, 1100) + " " + At(900, 150) + " 20",
                              "pinch " + At(540, 1100) + " " + At(900, 150) + " 20"});
        EXPECT_LE(zoomedOut.areaBottom, zoomedOut.trayTop);
        EXPECT_LE(zoomedOut.areaBottom, zoomedOut.bannerTop);
        const GameRun run = game.Finish();
        // Only the log's last 3000 characters are printed: one of 5000 is shown from position
        // 2000, a shorter one whole.
        EXPECT_EQ(run.status, 0) << run.log.substr(run.log.size() > 3000 ? run.log.size() - 3000 : 0);
    }
}
