// The whole road of a player by taps and drags alone, against the development catalogue
// server: from the library through the difficulty wheel to a finished puzzle and back to
// the own list; a half-done puzzle resumed from the own list with its own mode; the
// question before resuming from the library; and the delete mode.

#include "Storage/Local.h"
#include "Storage/PlayerSingle.h"
#include "e2e/BoardMoves.h"
#include "e2e/CatalogueRun.h"
#include "e2e/DrivenGame.h"
#include "e2e/GameProcess.h"
#include "e2e/HomeTaps.h"
#include "engine/prefs/Preferences.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using namespace HomeTaps;
using nlohmann::json;

namespace {

const json& Library(const json& state) {
    static const json empty = json::object();
    const auto& home = Home(state);
    return home.contains("library") ? home["library"] : empty;
}

const json& Own(const json& state) {
    static const json empty = json::object();
    const auto& home = Home(state);
    return home.contains("own") ? home["own"] : empty;
}

// Waits for the library's cards and returns the `index`-th loaded card a finger reaches.
json ReachablePreview(DrivenGame& game, std::size_t index) {
    json found;
    WaitFor(game, [&](const json& state) {
        std::size_t seen = 0;
        for (const auto& preview : ListOf(Library(state), "previews"))
            if (preview.value("loaded", false) && preview.value("reachable", false) && seen++ == index) {
                found = preview;
                return true;
            }
        return false;
    });
    return found;
}

// Pieces lying on their places but turned (rotation on) are tapped, a quarter turn a tap,
// until they lie right and snap. False when none needed a tap.
bool TurnPlacedPieces(DrivenGame& game, const json& state) {
    bool tapped = false;
    for (const auto& group : ListOf(state, "groups")) {
        if (group.value("freeze", true) || group.value("turn", 0) == 0 || !group.contains("screen"))
            continue;
        const auto& at = group["screen"];
        const auto& target = group["target"];
        if (std::abs(at[0].get<int>() - target[0].get<int>()) > 3 ||
            std::abs(at[1].get<int>() - target[1].get<int>()) > 3)
            continue;
        game.Send("tap " + std::to_string(at[0].get<int>()) + " " + std::to_string(at[1].get<int>()));
        game.Send("wait 6");
        tapped = true;
    }
    return tapped;
}

// Plays pieces from the tray to their places (turning them right when rotation is on)
// until the completion page shows, or until `pieces` have been placed when that is not
// negative.
json PlayPieces(DrivenGame& game, int pieces = -1) {
    json state;
    int placed = 0;
    for (int step = 0; step < 600 && placed != pieces; ++step) {
        state = StateOf(game);
        if (!state.is_object() || DialogShown(state, "COMPLETE"))
            break;
        if (TurnPlacedPieces(game, state))
            continue;
        if (PlaceFromTray(game, state))
            ++placed;
        else
            game.Send("wait 10");
    }
    return StateOf(game);
}

void OpenTab(DrivenGame& game, const std::string& tab) {
    const json state = WaitFor(game, [&](const json& s) {
        for (const auto& entry : ListOf(Home(s), "tabs"))
            if (entry["name"] == tab && entry.value("reachable", false))
                return true;
        return false;
    });
    for (const auto& entry : ListOf(Home(state), "tabs"))
        if (entry["name"] == tab)
            Tap(game, entry["rect"], 12); // past the page's slide
}

} // namespace

TEST(HomeRun, LibraryToAFinishedSeventyPiecePuzzleAndItsPlaceInTheOwnList) {
    const auto server = StartServer(SampleCatalogue());
    const auto data = FreshFolder("home-70");
    DrivenGame game(data, {"--server", server->url()});
    game.Send("wait-until procedure HOME 900");

    const json preview = ReachablePreview(game, 0);
    ASSERT_TRUE(preview.is_object()) << "no card to tap";
    const std::string picture = preview["uniqid"];
    Tap(game, preview["rect"]);
    game.Send("wait-until dialog DIFFICULTY 60");
    ASSERT_TRUE(TurnWheelTo(game, "70"));
    ASSERT_TRUE(TapButton(game, "Rotation"));
    json state = StateOf(game);
    EXPECT_TRUE(Home(state)["wheel"]["rotation"].get<bool>()) << state;
    ASSERT_TRUE(TapButton(game, "Start", "Start"));
    game.Send("wait-until procedure GAME 900");
    game.Send("wait 20");
    state = StateOf(game);
    EXPECT_EQ(state["groups"].size(), 70u) << "10 x 7 pieces";

    state = PlayPieces(game);
    ASSERT_TRUE(DialogShown(state, "COMPLETE")) << state;
    ASSERT_TRUE(TapButton(game, "Close", "Back to puzzles"));
    game.Send("wait-until procedure HOME 900");
    OpenTab(game, "PlayerTab");
    state = WaitFor(game, [&](const json& s) { return Entry(ListOf(Own(s), "all"), picture); });
    const json* listed = Entry(Own(state)["all"], picture);
    ASSERT_NE(listed, nullptr) << state;
    EXPECT_EQ((*listed)["progress"], "100%");
    EXPECT_EQ((*listed)["pieces"], "70");
    EXPECT_TRUE((*listed)["rotation"].get<bool>());
    EXPECT_EQ(Entry(Own(state)["progress"], picture), nullptr) << "finished: not in progress";
    EXPECT_TRUE(Own(state)["progressEmpty"].get<bool>());

    const GameRun run = game.Finish();
    ASSERT_EQ(run.status, 0) << run.log;
    ASSERT_TRUE(engine::Preferences::Open(data));
    const auto played = PlayerSingle::GetPlayed(picture);
    engine::Preferences::Close();
    ASSERT_TRUE(played);
    EXPECT_EQ(played->progress, 100);
    EXPECT_EQ(played->number, 70);
    EXPECT_EQ(played->type, 3) << "split screen with rotation";
}

TEST(HomeRun, AHalfDonePuzzleResumesFromTheOwnListInItsModeAndThePlayersSettingComesBack) {
    const auto server = StartServer(SampleCatalogue());
    const auto data = FreshFolder("home-resume");
    DrivenGame game(data, {"--server", server->url()});
    game.Send("wait-until procedure HOME 900");

    // Started in split screen (the first-run setting) at 24 pieces, left with 6 placed.
    const json preview = ReachablePreview(game, 1);
    ASSERT_TRUE(preview.is_object());
    const std::string picture = preview["uniqid"];
    Tap(game, preview["rect"]);
    game.Send("wait-until dialog DIFFICULTY 60");
    ASSERT_TRUE(TapButton(game, "Start", "Start"));
    game.Send("wait-until procedure GAME 900");
    game.Send("wait 20");
    json state = PlayPieces(game, 6);
    ASSERT_GT(state.value("regions", 0), 0) << "split screen";
    ASSERT_TRUE(TapButton(game, "Close"));
    game.Send("wait-until procedure HOME 900");

    // The player turns split screen off in the settings.
    ASSERT_TRUE(TapButton(game, "Setting"));
    game.Send("wait-until dialog SETTING 60");
    game.Send("wait 8");
    ASSERT_TRUE(TapButton(game, "Play", "Split screen", 12));
    state = StateOf(game);
    ASSERT_NE(Button(state, "Play"), nullptr);
    EXPECT_FALSE((*Button(state, "Play"))["on"].get<bool>());
    ASSERT_TRUE(TapButton(game, "Close", "\u00D7", 12));

    OpenTab(game, "PlayerTab");
    ASSERT_TRUE(TapButton(game, "InProgress", "In progress", 5));
    state = WaitFor(game, [&](const json& s) {
        const json* item = Entry(ListOf(Own(s), "progress"), picture);
        return item && (*item).value("loaded", false) && (*item).value("reachable", false);
    });
    const json* item = Entry(Own(state)["progress"], picture);
    ASSERT_NE(item, nullptr) << state;
    EXPECT_EQ((*item)["progress"], "25%") << "6 of 24 pieces";
    Tap(game, (*item)["rect"], 1);
    game.Send("wait-until procedure GAME 900");
    game.Send("wait 20");
    state = StateOf(game);
    EXPECT_FALSE(DialogShown(state, "CONFIRM")) << "resumed at once, without a question";
    EXPECT_GT(state.value("regions", 0), 0) << "resumed in its own split-screen mode";
    EXPECT_EQ(state["groups"].size(), 24u);
    int placed = 0;
    for (const auto& group : state["groups"])
        placed += group["freeze"].get<bool>() ? 1 : 0;
    EXPECT_EQ(placed, 6);
    ASSERT_TRUE(TapButton(game, "Close"));
    game.Send("wait-until procedure HOME 900");

    // The library asks first; starting afresh goes through the difficulty dialog.
    game.Send("wait 20");
    state = WaitFor(game, [&](const json& s) {
        const json* card = Entry(ListOf(Library(s), "previews"), picture);
        return card && (*card).value("reachable", false) && (*card).value("loaded", false);
    });
    const json* card = Entry(Library(state)["previews"], picture);
    ASSERT_NE(card, nullptr) << state;
    EXPECT_EQ((*card)["progress"], "25%");
    EXPECT_EQ((*card)["pieces"], "24");
    Tap(game, (*card)["rect"]);
    game.Send("wait-until dialog CONFIRM 60");
    ASSERT_TRUE(TapButton(game, "Restart"));
    game.Send("wait-until dialog DIFFICULTY 60");
    state = StateOf(game);
    EXPECT_FALSE(DialogShown(state, "CONFIRM"));
    EXPECT_EQ(Home(state)["wheel"]["centre"], "24") << "a new wheel";

    const GameRun run = game.Finish();
    ASSERT_EQ(run.status, 0) << run.log;
    ASSERT_TRUE(engine::Preferences::Open(data));
    const bool split = Local::split_screen();
    engine::Preferences::Close();
    EXPECT_FALSE(split) << "the player's own setting is back after the resumed game";
}

TEST(HomeRun, DeleteModeRemovesTheSelectedPuzzlesFromTheListsAndTheStore) {
    const auto server = StartServer(SampleCatalogue());
    const auto data = FreshFolder("home-delete");
    // Three started pictures, one finished.
    ASSERT_TRUE(engine::Preferences::Open(data));
    const struct {
        const char* id;
        int group;
        float progress;
    } started[] = {{"p01peaks", 1, 40}, {"p02stream", 1, 100}, {"p03dandelion", 1, 10}};
    for (const auto& s : started)
        PlayerSingle::AddHistoryData(Played{s.group, s.id, 24, 2, s.progress, false, 0});
    engine::Preferences::Close();

    DrivenGame game(data, {"--server", server->url()});
    game.Send("wait-until procedure HOME 900");
    OpenTab(game, "PlayerTab");
    json state = WaitFor(game, [](const json& s) { return ListOf(Own(s), "all").size() == 3; });
    ASSERT_EQ(Own(state)["all"].size(), 3u) << state;
    ASSERT_TRUE(TapButton(game, "Edit"));
    state = StateOf(game);
    EXPECT_TRUE(Own(state)["delete"].get<bool>());
    for (const char* id : {"p01peaks", "p02stream"}) {
        const json* entry = Entry(Own(state)["all"], id);
        ASSERT_NE(entry, nullptr) << id;
        Tap(game, (*entry)["rect"]);
    }
    state = StateOf(game);
    EXPECT_EQ(Own(state)["selected"], json::array({"p01peaks", "p02stream"}));
    EXPECT_EQ(state["procedure"], "HOME") << "a tap in delete mode starts nothing";
    state = WaitFor(game, [](const json& s) { return Home(s).value("title", "") == "Selected Puzzle : 2"; });
    EXPECT_EQ(Home(state)["title"], "Selected Puzzle : 2");

    ASSERT_TRUE(TapButton(game, "Delete", "Delete"));
    game.Send("wait-until dialog CONFIRM_DELETE 60");
    game.Send("wait 8");
    ASSERT_TRUE(TapButton(game, "Delete", "Delete"));
    state = WaitFor(game, [](const json& s) { return !DialogShown(s, "CONFIRM_DELETE"); });
    EXPECT_FALSE(Own(state)["delete"].get<bool>()) << "delete mode is left";
    ASSERT_EQ(Own(state)["all"].size(), 1u) << state;
    EXPECT_EQ(Own(state)["all"][0]["uniqid"], "p03dandelion");
    ASSERT_EQ(Own(state)["progress"].size(), 1u) << "the in-progress list lost p01peaks too";
    EXPECT_EQ(Own(state)["progress"][0]["uniqid"], "p03dandelion");
    state = WaitFor(game, [](const json& s) { return Home(s).value("title", "") == "Player"; });
    EXPECT_EQ(Home(state)["title"], "Player");

    const GameRun run = game.Finish();
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(LinesStartingWith(run.log, "@sound Audios/jigsaw_delete").size(), 1u) << run.log;
    ASSERT_TRUE(engine::Preferences::Open(data));
    const auto history = PlayerSingle::GetHistoryData().history;
    const bool gone = !PlayerSingle::GetPlayed("p01peaks") && !PlayerSingle::GetPlayed("p02stream");
    engine::Preferences::Close();
    EXPECT_EQ(history, std::vector<std::string>{"p03dandelion"});
    EXPECT_TRUE(gone);
}
