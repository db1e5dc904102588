// Split-screen games played headless by a test program through the automation
// interface: a two-region puzzle played piece by piece to the completion page, and a
// saved 280-piece puzzle resumed at its third region.

#include "Storage/Local.h"
#include "Storage/PlayerSingle.h"
#include "e2e/BoardMoves.h"
#include "e2e/CatalogueRun.h"
#include "e2e/DrivenGame.h"
#include "e2e/GameProcess.h"
#include "engine/prefs/Preferences.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kScreenWidth = kRunScreenWidth;
constexpr int kScreenHeight = kRunScreenHeight;

// The world position shown at a screen pixel (y down) by the board camera of `state`.
std::pair<float, float> WorldAt(const nlohmann::json& state, int sx, int sy) {
    const float size = state["camera"]["size"];
    const float unitsPerPixel = 2.0f * size / kScreenHeight;
    return {
        state["camera"]["x"].get<float>() + (static_cast<float>(sx) - kScreenWidth / 2.0f) * unitsPerPixel,
        state["camera"]["y"].get<float>() - (static_cast<float>(sy) - kScreenHeight / 2.0f) * unitsPerPixel};
}

} // namespace

TEST(SplitScreenRun, ATwoRegionPuzzleIsPlayedRegionByRegionToTheCompletionPage) {
    const auto server = StartServer(SampleCatalogue());
    const auto data = FreshFolder("split-35");
    DrivenGame game(data, {"--server", server->url()});
    game.Send("wait-until procedure HOME 900");
    game.Send("play p01peaks 35 split");
    game.Send("wait-until procedure GAME 900");
    game.Send("wait 20"); // the camera's flight to the first region

    std::set<int> regionsPlayed;
    bool checkedSecondRegion = false;
    nlohmann::json state;
    for (int step = 0; step < 80; ++step) {
        state = StateOf(game);
        ASSERT_TRUE(state.is_object()) << "no answer";
        if (DialogShown(state, "COMPLETE"))
            break;
        ASSERT_EQ(state["regions"], 2) << state;
        const int region = state["region"];
        regionsPlayed.insert(region);
        // Once the camera has arrived, the region's pieces are in the tray.
        if (region == 1 && !checkedSecondRegion && !state["tray"].empty()) {
            checkedSecondRegion = true;
            // Region 0 (columns 0-3) stays in view, placed; region 1 is in play.
            for (const auto& group : state["groups"]) {
                EXPECT_TRUE(group["active"].get<bool>()) << group;
                if (group["index"].get<int>() % 7 < 4) {
                    EXPECT_TRUE(group["freeze"].get<bool>()) << group;
                }
            }
        }
        for (const auto& item : state["tray"]) {
            const int column = item["group"].get<int>() % 7;
            EXPECT_EQ(column < 4 ? 0 : 1, region) << "the tray holds the region's pieces only: " << item;
        }
        if (!PlaceFromTray(game, state))
            game.Send("wait 10");
    }
    EXPECT_TRUE(DialogShown(state, "COMPLETE")) << state;
    EXPECT_EQ(regionsPlayed, (std::set<int>{0, 1}));
    EXPECT_TRUE(checkedSecondRegion);
    for (const auto& group : state["groups"])
        EXPECT_TRUE(group["freeze"].get<bool>()) << group;
    EXPECT_EQ(state["region"], 1) << "the last region stays the recorded one";

    const GameRun run = game.Finish();
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(LinesStartingWith(run.log, "@dialog COMPLETE").size(), 1u) << run.log;
    ASSERT_TRUE(engine::Preferences::Open(data));
    const auto played = PlayerSingle::GetPlayed("p01peaks");
    engine::Preferences::Close();
    ASSERT_TRUE(played);
    EXPECT_EQ(played->progress, 100);
    EXPECT_EQ(played->currentId, 1);
    EXPECT_EQ(played->type, 2);
}

TEST(SplitScreenRun, ASavedPuzzleResumesAtItsRegionWithTheFinishedRegionsPlaced) {
    // 20 x 14 pieces; regions 0 and 1 are columns 0-4 and 5-9 of rows 0-6, region 2
    // columns 10-14 of those rows.
    const auto inRegion = [](int index, int firstColumn, int lastColumn) {
        const int column = index % 20, row = index / 20;
        return row <= 6 && column >= firstColumn && column <= lastColumn;
    };
    const auto server = StartServer(SampleCatalogue());
    const auto data = FreshFolder("split-280");

    // The first session starts the puzzle (its record) and shows where every piece goes.
    std::vector<JigsawProgress> placed;
    {
        DrivenGame game(data, {"--server", server->url()});
        game.Send("wait-until procedure HOME 900");
        game.Send("play p02stream 280 split");
        game.Send("wait-until procedure GAME 900");
        game.Send("wait 20");
        const nlohmann::json state = StateOf(game);
        ASSERT_EQ(state["region"], 0) << state;
        for (const auto& group : state["groups"]) {
            const int index = group["index"];
            if (!inRegion(index, 0, 9))
                continue;
            const auto [x, y] = WorldAt(state, group["target"][0], group["target"][1]);
            placed.push_back({index, {x, y, -1}});
        }
        ASSERT_EQ(game.Finish().status, 0);
    }
    // As if the player had finished the first two regions before leaving.
    ASSERT_EQ(placed.size(), 70u);
    ASSERT_TRUE(engine::Preferences::Open(data));
    auto played = PlayerSingle::GetPlayed("p02stream");
    ASSERT_TRUE(played);
    played->currentId = 2;
    played->progress = 25;
    PlayerSingle::SetPlayed("p02stream", *played);
    PlayerSingle::SetPlayedProgress("p02stream", placed);
    engine::Preferences::Close();

    DrivenGame game(data, {"--server", server->url()});
    game.Send("wait-until procedure HOME 900");
    game.Send("play p02stream 280 split");
    game.Send("wait-until procedure GAME 900");
    game.Send("wait 40"); // the restore, then the flight to region 2
    game.Send("screenshot " + (data / "region2.png").string());
    const nlohmann::json state = StateOf(game);
    ASSERT_EQ(state["region"], 2) << state;
    EXPECT_EQ(state["regions"], 8);
    std::set<int> inTray;
    for (const auto& item : state["tray"])
        inTray.insert(item["group"].get<int>());
    std::set<int> regionTwo;
    for (const auto& group : state["groups"]) {
        const int index = group["index"];
        if (inRegion(index, 0, 9)) {
            EXPECT_TRUE(group["freeze"].get<bool>()) << group;
            EXPECT_TRUE(group["active"].get<bool>()) << group;
        } else if (inRegion(index, 10, 14)) {
            regionTwo.insert(index);
            EXPECT_TRUE(group["active"].get<bool>()) << group;
            EXPECT_FALSE(group["freeze"].get<bool>()) << group;
        } else {
            EXPECT_FALSE(group["active"].get<bool>()) << "regions 3 to 7 wait: " << group;
        }
    }
    EXPECT_EQ(inTray, regionTwo) << "the tray holds region 2's pieces, and only those";
    const GameRun run = game.Finish();
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("splitCellGroups == null"), std::string::npos);
    EXPECT_TRUE(fs::exists(data / "region2.png"));
}

// `play` plays in the mode it names, but the player's own split-screen setting is as
// it was once the run has ended (in the middle of the game, here).
TEST(SplitScreenRun, PlayLeavesThePlayersSplitScreenSettingAsItFoundIt) {
    const auto server = StartServer(SampleCatalogue());
    struct Case {
        bool own;
        const char* mode;
    };
    for (const Case c : {Case{true, "full"}, Case{false, "split"}}) {
        SCOPED_TRACE(c.mode);
        const auto data = FreshFolder(std::string("play-mode-") + c.mode);
        ASSERT_TRUE(engine::Preferences::Open(data));
        Local::split_screen(c.own);
        engine::Preferences::Close();

        DrivenGame game(data, {"--server", server->url()});
        game.Send("wait-until procedure HOME 900");
        game.Send(std::string("play p01peaks 24 ") + c.mode);
        game.Send("wait-until procedure GAME 900");
        game.Send("wait 10");
        const nlohmann::json state = StateOf(game);
        EXPECT_EQ(state.contains("regions"), !c.own) << "the game plays in the mode asked for: " << state;
        ASSERT_EQ(game.Finish().status, 0);

        ASSERT_TRUE(engine::Preferences::Open(data));
        EXPECT_EQ(Local::split_screen(), c.own);
        engine::Preferences::Close();
    }
}
