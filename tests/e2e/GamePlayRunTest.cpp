// A whole full-screen game played the way a player does it: every piece pulled out of the
// tray and dropped on its place, read from the `state` line, up to the completion page
// and back home.

#include "Storage/PlayerSingle.h"
#include "Views/CompletePageTemplate.h"
#include "e2e/CatalogueRun.h"
#include "e2e/DrivenGame.h"
#include "engine/prefs/Preferences.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>

namespace {

nlohmann::json Parse(const std::optional<std::string>& line) {
    return line ? nlohmann::json::parse(*line, nullptr, false) : nlohmann::json();
}

// A list field of the state line (empty when absent).
const nlohmann::json& List(const nlohmann::json& state, const char* name) {
    static const nlohmann::json empty = nlohmann::json::array();
    const auto found = state.find(name);
    return found == state.end() ? empty : *found;
}

// The first tray item a finger can reach, or null.
const nlohmann::json* ReachableItem(const nlohmann::json& state) {
    for (const auto& item : List(state, "tray"))
        if (item.value("visible", false))
            return &item;
    return nullptr;
}

const nlohmann::json* GroupEntry(const nlohmann::json& state, int index) {
    for (const auto& group : List(state, "groups"))
        if (group.value("index", -1) == index)
            return &group;
    return nullptr;
}

} // namespace

TEST(GamePlayRun, TwentyFourPiecesGoFromTheTrayToTheirPlacesAndTheGameIsWon) {
    constexpr int kPieces = 24;
    const auto server = StartServer(SampleCatalogue());
    const auto data = FreshFolder("gameplay-data");
    DrivenGame game(data, {"--server", server->url()});
    game.Send("wait-until procedure HOME 900");
    game.Send("play p01peaks 24 full");
    game.Send("wait-until procedure GAME 900");
    game.Send("wait 15");

    std::set<int> placed;
    for (int move = 0; move < kPieces; ++move) {
        const nlohmann::json state = Parse(game.State());
        ASSERT_EQ(List(state, "tray").size(), static_cast<std::size_t>(kPieces - move)) << state;
        const nlohmann::json* item = ReachableItem(state);
        ASSERT_NE(item, nullptr) << state;
        const int index = (*item)["group"];
        const nlohmann::json* group = GroupEntry(state, index);
        ASSERT_NE(group, nullptr) << index;
        const auto& rect = (*item)["rect"];
        const int fromX = rect[0].get<int>() + rect[2].get<int>() / 2;
        const int fromY = rect[1].get<int>() + rect[3].get<int>() / 2;
        const auto& target = (*group)["target"];
        game.Send("drag " + std::to_string(fromX) + " " + std::to_string(fromY) + " " +
                  std::to_string(target[0].get<int>()) + " " + std::to_string(target[1].get<int>()) + " 20");
        game.Send("wait 8"); // the tray closes up
        placed.insert(index);
    }
    EXPECT_EQ(placed.size(), static_cast<std::size_t>(kPieces));

    game.Send("wait-until dialog COMPLETE 300");
    const nlohmann::json won = Parse(game.State());
    EXPECT_TRUE(DialogShown(won, "COMPLETE")) << won;
    EXPECT_TRUE(List(won, "tray").empty()) << won;
    for (const auto& group : List(won, "groups"))
        EXPECT_TRUE(group.value("freeze", false)) << group;
    game.Send("screenshot " + (data / "complete.png").string());
    // The completion page's button, from the page's layout in a phone's pixels.
    game.Send("tap " + At(540, 2340 / 2 - CompletePageTemplate::kCloseY));
    game.Send("wait-until procedure HOME 300");
    const nlohmann::json home = Parse(game.State());
    EXPECT_EQ(home.value("procedure", ""), "HOME") << home;
    const GameRun run = game.Finish();
    EXPECT_EQ(run.status, 0) << run.output << run.log;

    ASSERT_TRUE(engine::Preferences::Open(data));
    const auto record = PlayerSingle::GetPlayed("p01peaks");
    ASSERT_TRUE(record);
    EXPECT_FLOAT_EQ(record->progress, 100);
    EXPECT_EQ(record->number, kPieces);
    const JigsawProgresses saved = PlayerSingle::GetPlayedProgress("p01peaks");
    std::set<int> ids;
    for (const JigsawProgress& entry : saved.progress)
        ids.insert(entry.id);
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kPieces)) << "every piece's position is saved";
    engine::Preferences::Close();

    // Started again with the same settings, the finished puzzle comes back as it was:
    // every piece in its place and the completion page.
    DrivenGame again(data, {"--server", server->url()});
    again.Send("wait-until procedure HOME 900");
    again.Send("play p01peaks 24 full");
    again.Send("wait-until procedure GAME 900");
    again.Send("wait-until dialog COMPLETE 900");
    const nlohmann::json restored = Parse(again.State());
    EXPECT_TRUE(DialogShown(restored, "COMPLETE")) << restored;
    EXPECT_TRUE(List(restored, "tray").empty()) << restored;
    EXPECT_EQ(List(restored, "groups").size(), static_cast<std::size_t>(kPieces)) << restored;
    for (const auto& group : List(restored, "groups"))
        EXPECT_TRUE(group.value("freeze", false)) << group;
    EXPECT_EQ(again.Finish().status, 0);
}

// The game killed with SIGKILL in the middle of a drop, three times over: after each
// restart every drop the game had acknowledged (its piece shown in place by `state`) is
// saved, and the picture's history entry and record are there.
TEST(GamePlayRun, DropsAcknowledgedBeforeAKillAreThereAfterTheRestart) {
    const auto server = StartServer(SampleCatalogue());
    const auto data = FreshFolder("gameplay-killed");
    std::mt19937 random(1225);
    std::set<int> acknowledged;
    for (int trial = 0; trial < 3; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        DrivenGame game(data, {"--server", server->url()});
        game.Send("wait-until procedure HOME 900");
        game.Send("play p01peaks 24 full");
        game.Send("wait-until procedure GAME 900");
        game.Send("wait 15");
        const auto dropCommand = [&](const nlohmann::json& state, int& index) -> std::string {
            const nlohmann::json* item = ReachableItem(state);
            if (!item)
                return {};
            index = (*item)["group"];
            const nlohmann::json* group = GroupEntry(state, index);
            if (!group)
                return {};
            const auto& rect = (*item)["rect"];
            const auto& target = (*group)["target"];
            return "drag " + std::to_string(rect[0].get<int>() + rect[2].get<int>() / 2) + " " +
                   std::to_string(rect[1].get<int>() + rect[3].get<int>() / 2) + " " +
                   std::to_string(target[0].get<int>()) + " " + std::to_string(target[1].get<int>()) + " 6";
        };
        // A resumed puzzle restores its pieces before the tray fills.
        const auto nextDrop = [&](int& index) {
            std::string drop;
            for (int tries = 0; tries < 30 && drop.empty(); ++tries) {
                drop = dropCommand(Parse(game.State()), index);
                if (drop.empty())
                    game.Send("wait 10");
            }
            return drop;
        };
        for (int move = 0; move < 2; ++move) {
            int index = -1;
            const std::string drop = nextDrop(index);
            ASSERT_FALSE(drop.empty());
            game.Send(drop);
            game.Send("wait 8");
            const nlohmann::json after = Parse(game.State());
            const nlohmann::json* group = GroupEntry(after, index);
            ASSERT_NE(group, nullptr) << after;
            if (group->value("freeze", false))
                acknowledged.insert(index);
        }
        // One more drop, and the kill somewhere in it: before, during or after its save.
        int index = -1;
        const std::string drop = nextDrop(index);
        ASSERT_FALSE(drop.empty());
        game.Send(drop);
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 400));
        EXPECT_TRUE(game.Kill());

        ASSERT_TRUE(engine::Preferences::Open(data));
        EXPECT_EQ(engine::Preferences::TakeTrouble(), engine::Preferences::Trouble::None);
        EXPECT_EQ(PlayerSingle::GetHistoryData().history, std::vector<std::string>{"p01peaks"});
        EXPECT_TRUE(PlayerSingle::GetPlayed("p01peaks").has_value());
        std::set<int> saved;
        for (const JigsawProgress& entry : PlayerSingle::GetPlayedProgress("p01peaks").progress)
            saved.insert(entry.id);
        for (const int piece : acknowledged)
            EXPECT_TRUE(saved.contains(piece)) << "acknowledged piece " << piece << " is lost";
        engine::Preferences::Close();
    }
    EXPECT_GE(acknowledged.size(), 6u);
}
