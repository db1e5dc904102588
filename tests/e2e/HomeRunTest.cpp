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
#include "engine/core/File.h"
#include "engine/image/Jpeg.h"
#include "engine/prefs/Preferences.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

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

// What a game was left with: each group on the board (by index) with its turn and
// whether it is placed, and the groups still in the tray.
json LeftOf(const json& state) {
    json tray = json::array();
    for (const auto& item : ListOf(state, "tray"))
        tray.push_back(item["group"]);
    std::sort(tray.begin(), tray.end());
    json board = json::object();
    for (const auto& group : ListOf(state, "groups"))
        if (std::find(tray.begin(), tray.end(), group["index"]) == tray.end())
            board[std::to_string(group["index"].get<int>())] = {group.value("turn", 0),
                                                                group.value("freeze", false)};
    return {{"board", board}, {"tray", tray}};
}

// The state once a started or resumed game has dealt its tray.
json Dealt(DrivenGame& game) {
    return WaitFor(game, [](const json& s) { return !ListOf(s, "tray").empty(); });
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

// A data folder given relative to the working folder keeps the downloaded previews as an
// absolute one does: at the next launch the library's cards show them from that folder.
TEST(HomeRun, ARelativeDataFolderShowsTheCachedPreviewsAtTheNextLaunch) {
    const auto server = StartServer(SampleCatalogue());
    // A folder in the working folder: its name is the path's first.
    const std::filesystem::path data = "jigsaw-home-relative-" + std::to_string(getpid());
    std::filesystem::remove_all(data);
    for (const char* launch : {"first, downloading", "next, from the folder"}) {
        SCOPED_TRACE(launch);
        DrivenGame game(data, {"--server", server->url()});
        game.Send("wait-until procedure HOME 900");
        EXPECT_TRUE(ReachablePreview(game, 0).is_object()) << "no preview shown";
    }
    std::filesystem::remove_all(data);
    std::filesystem::remove(data.string() + ".log");
}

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
    EXPECT_NE(Button(state, "Edit"), nullptr) << "the all list has a puzzle to delete";
    ASSERT_TRUE(TapButton(game, "InProgress", "In progress", 5));
    EXPECT_EQ(Button(StateOf(game), "Edit"), nullptr) << "the empty in-progress list has none";
    ASSERT_TRUE(TapButton(game, "All", "All", 5));
    EXPECT_NE(Button(StateOf(game), "Edit"), nullptr);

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

    // A second picture, with rotation on, left with two placed and one lying turned.
    const json rotatedPreview = ReachablePreview(game, 0);
    ASSERT_TRUE(rotatedPreview.is_object());
    const std::string rotated = rotatedPreview["uniqid"];
    ASSERT_NE(rotated, picture);
    Tap(game, rotatedPreview["rect"]);
    game.Send("wait-until dialog DIFFICULTY 60");
    ASSERT_TRUE(TapButton(game, "Rotation"));
    ASSERT_TRUE(TapButton(game, "Start", "Start"));
    game.Send("wait-until procedure GAME 900");
    game.Send("wait 20");
    state = PlayPieces(game, 2);
    // One more dropped on its place but left turned: it lies loose on the board. The
    // deal turns each card at random, so while no card in view is turned one more unturned
    // card is placed, and the tray brings the next ones into view.
    int loose = -1;
    for (int attempt = 0; attempt < 12 && loose < 0; ++attempt) {
        for (const auto& item : ListOf(state, "tray")) {
            const json* group = item["visible"] == true ? GroupOf(state, item["group"]) : nullptr;
            if (!group || group->value("turn", 0) == 0)
                continue;
            loose = item["group"];
            game.Send("drag " + Centre(item["rect"]) + " " +
                      std::to_string((*group)["target"][0].get<int>()) + " " +
                      std::to_string((*group)["target"][1].get<int>()) + " 20");
            break;
        }
        if (loose < 0) {
            ASSERT_TRUE(PlaceFromTray(game, state)) << state;
            state = StateOf(game);
        }
    }
    game.Send("wait 10");
    state = StateOf(game);
    const json rotatedLeft = LeftOf(state);
    ASSERT_TRUE(rotatedLeft["board"].contains(std::to_string(loose)))
        << "a turned piece on the board: " << state;
    ASSERT_NE(rotatedLeft["board"][std::to_string(loose)][0], 0) << state;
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
    state = Dealt(game);
    EXPECT_FALSE(DialogShown(state, "CONFIRM")) << "resumed at once, without a question";
    EXPECT_GT(state.value("regions", 0), 0) << "resumed in its own split-screen mode";
    EXPECT_EQ(state["groups"].size(), 24u);
    int placed = 0;
    for (const auto& group : state["groups"])
        placed += group["freeze"].get<bool>() ? 1 : 0;
    EXPECT_EQ(placed, 6);
    const json pictureLeft = LeftOf(state);
    ASSERT_TRUE(TapButton(game, "Close"));
    game.Send("wait-until procedure HOME 900");

    // The library asks first. "Continue" resumes each picture in its own grid and mode
    // (split screen, though the player's setting is off now), with its pieces placed and
    // turned as they were left.
    const auto libraryCard = [&](const std::string& id) {
        game.Send("wait 20");
        const json shown = WaitFor(game, [&](const json& s) {
            const json* card = Entry(ListOf(Library(s), "previews"), id);
            return card && (*card).value("reachable", false) && (*card).value("loaded", false);
        });
        const json* card = Entry(Library(shown)["previews"], id);
        return card ? *card : json();
    };
    const struct {
        const std::string& id;
        bool rotation;
        const char* progress; // on the card; null when it depends on the play
        const json& left;
    } continued[] = {{picture, false, "25%", pictureLeft}, {rotated, true, nullptr, rotatedLeft}};
    for (const auto& c : continued) {
        SCOPED_TRACE(c.id);
        const json card = libraryCard(c.id);
        ASSERT_TRUE(card.is_object()) << state;
        if (c.progress) {
            EXPECT_EQ(card["progress"], c.progress);
        }
        EXPECT_EQ(card["pieces"], "24");
        EXPECT_EQ(card["rotation"], c.rotation);
        Tap(game, card["rect"]);
        game.Send("wait-until dialog CONFIRM 60");
        ASSERT_TRUE(TapButton(game, "Continue", "Continue"));
        game.Send("wait-until procedure GAME 900");
        state = Dealt(game);
        EXPECT_GT(state.value("regions", 0), 0) << "continued in its own split-screen mode";
        EXPECT_EQ(state["groups"].size(), 24u) << "continued at its own 24 pieces";
        EXPECT_EQ(LeftOf(state), c.left) << "each piece on the board, placed or turned, as it was left";
        ASSERT_TRUE(TapButton(game, "Close"));
        game.Send("wait-until procedure HOME 900");
    }

    // Starting afresh instead goes through the difficulty dialog.
    json card = libraryCard(picture);
    ASSERT_TRUE(card.is_object());
    Tap(game, card["rect"]);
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
    // Three selected, then the third tapped again: it is unselected.
    const struct {
        const char* id;
        const char* title;
    } taps[] = {{"p01peaks", "Selected Puzzle : 1"},
                {"p02stream", "Selected Puzzle : 2"},
                {"p03dandelion", "Selected Puzzle : 3"},
                {"p03dandelion", "Selected Puzzle : 2"}};
    for (const auto& t : taps) {
        const json* entry = Entry(Own(state)["all"], t.id);
        ASSERT_NE(entry, nullptr) << t.id;
        Tap(game, (*entry)["rect"]);
        const json now = WaitFor(game, [&](const json& s) { return Home(s).value("title", "") == t.title; });
        EXPECT_EQ(Home(now)["title"], t.title) << "after a tap on " << t.id;
    }
    state = StateOf(game);
    EXPECT_EQ(Own(state)["selected"], json::array({"p01peaks", "p02stream"}));
    EXPECT_EQ(state["procedure"], "HOME") << "a tap in delete mode starts nothing";
    state = WaitFor(game, [](const json& s) { return Home(s).value("title", "") == "Selected Puzzle : 2"; });
    EXPECT_EQ(Home(state)["title"], "Selected Puzzle : 2") << "back to two after the third is unselected";

    const auto deleteSelected = [&] {
        EXPECT_EQ(Button(StateOf(game), "Edit"), nullptr) << "no \"Edit\" while choosing";
        ASSERT_TRUE(TapButton(game, "Delete", "Delete"));
        game.Send("wait-until dialog CONFIRM_DELETE 60");
        game.Send("wait 8");
        ASSERT_TRUE(TapButton(game, "Delete", "Delete"));
        state = WaitFor(game, [](const json& s) { return !DialogShown(s, "CONFIRM_DELETE"); });
        EXPECT_FALSE(Own(state)["delete"].get<bool>()) << "delete mode is left";
    };
    deleteSelected();
    ASSERT_EQ(Own(state)["all"].size(), 1u) << state;
    EXPECT_EQ(Own(state)["all"][0]["uniqid"], "p03dandelion");
    ASSERT_EQ(Own(state)["progress"].size(), 1u) << "the in-progress list lost p01peaks too";
    EXPECT_EQ(Own(state)["progress"][0]["uniqid"], "p03dandelion");
    state = WaitFor(game, [](const json& s) { return Home(s).value("title", "") == "Player"; });
    EXPECT_EQ(Home(state)["title"], "Player");
    EXPECT_NE(Button(state, "Edit"), nullptr) << "one puzzle left to delete";

    // The last one goes: with nothing left to delete there is no "Edit" on either list.
    ASSERT_TRUE(TapButton(game, "Edit"));
    state = StateOf(game);
    const json* last = Entry(Own(state)["all"], "p03dandelion");
    ASSERT_NE(last, nullptr) << state;
    Tap(game, (*last)["rect"]);
    WaitFor(game, [](const json& s) { return Home(s).value("title", "") == "Selected Puzzle : 1"; });
    deleteSelected();
    EXPECT_TRUE(ListOf(Own(state), "all").empty()) << state;
    EXPECT_EQ(Button(state, "Edit"), nullptr) << "nothing to delete in the all list";
    ASSERT_TRUE(TapButton(game, "InProgress", "In progress", 5));
    EXPECT_EQ(Button(StateOf(game), "Edit"), nullptr) << "nor in the in-progress list";

    const GameRun run = game.Finish();
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(LinesStartingWith(run.log, "@sound Audios/jigsaw_delete").size(), 2u) << run.log;
    ASSERT_TRUE(engine::Preferences::Open(data));
    const auto history = PlayerSingle::GetHistoryData().history;
    const bool gone = !PlayerSingle::GetPlayed("p01peaks") && !PlayerSingle::GetPlayed("p02stream") &&
                      !PlayerSingle::GetPlayed("p03dandelion");
    engine::Preferences::Close();
    EXPECT_TRUE(history.empty());
    EXPECT_TRUE(gone);
}

TEST(HomeRun, TheOwnPageScrollsItsSubTabsAwayBeforeItsListAndBringsThemBack) {
    const auto server = StartServer(SampleCatalogue());
    const auto data = FreshFolder("home-own-scroll");
    // Twelve started pictures: six rows of cards, more than a screen.
    ASSERT_TRUE(engine::Preferences::Open(data));
    const struct {
        int group;
        std::vector<const char*> ids;
    } groups[] = {
        {1, {"p01peaks", "p02stream", "p03dandelion", "p04boats", "p05forest", "p06beach"}},
        {2, {"p08nuthatch", "p09dragonfly", "p10ladybird", "p11dogs", "p12goldfish", "p13elephants"}}};
    for (const auto& g : groups)
        for (const char* id : g.ids)
            PlayerSingle::AddHistoryData(Played{g.group, id, 24, 2, 50, false, 0});
    engine::Preferences::Close();

    DrivenGame game(data, {"--server", server->url()});
    game.Send("wait-until procedure HOME 900");
    OpenTab(game, "PlayerTab");
    json state = WaitFor(game, [](const json& s) { return ListOf(Own(s), "all").size() == 10; });
    ASSERT_EQ(ListOf(Own(state), "all").size(), 10u) << "the first page of ten";
    const auto topOf = [](const json& s, const char* name) {
        const json* button = Button(s, name);
        return button ? (*button)["rect"][1].get<int>() : -100000;
    };
    const auto cardTop = [](const json& s) { return ListOf(Own(s), "all")[0]["rect"][1].get<int>(); };
    const int tabsAt = topOf(state, "All");
    const int cardAt = cardTop(state);
    ASSERT_GT(tabsAt, -100000) << state;

    // A drag up from the cards: the sub-tabs go first, then the list follows the finger.
    const json& first = ListOf(Own(state), "all")[2];
    const int x = first["rect"][0].get<int>() + first["rect"][2].get<int>() / 2;
    const int y = first["rect"][1].get<int>() + first["rect"][3].get<int>() / 2;
    game.Send("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x) + " " +
              std::to_string(y - Px(600)) + " 30");
    game.Send("wait 30");
    state = StateOf(game);
    EXPECT_EQ(Button(state, "All"), nullptr) << "the sub-tabs scrolled away";
    // The page gives 150 units to the sub-tabs' strip; the rest of the drag moved the list.
    EXPECT_GT(cardAt - cardTop(state), Px(150 + 250)) << "and the list scrolled on after them";

    // Dragging down brings the list back to its top, then the sub-tabs.
    for (int i = 0; i < 2; ++i) {
        game.Send("drag " + std::to_string(x) + " " + std::to_string(y - Px(700)) + " " + std::to_string(x) +
                  " " + std::to_string(y + Px(200)) + " 30");
        game.Send("wait 40");
    }
    state = StateOf(game);
    EXPECT_EQ(topOf(state, "All"), tabsAt) << state;
    EXPECT_EQ(cardTop(state), cardAt);
    EXPECT_EQ(game.Finish().status, 0);
}

// The banners beside the centre one show only a strip at the screen's edges, so they hold
// their picture at half its width and height and the centre one at full size. A drag
// that switches the ring gives the new centre its full picture within a few frames and
// takes the old centre down to half, with no banner blank meanwhile; a tap on the new
// centre opens the difficulty dialog with its full picture.
TEST(HomeRun, SideBannersHoldHalfTheirPictureAndTheCentreOneAllOfItAcrossARingSwitch) {
    std::map<std::string, json> full; // relation_id -> [width, height] of the banner file
    const json catalogue =
        json::parse(engine::File::ReadText(SampleCatalogue() / "catalogue.json").value_or(""));
    for (const auto& banner : catalogue["banners"]) {
        const auto bytes = engine::File::ReadBytes(SampleCatalogue() / banner["banner"].get<std::string>());
        ASSERT_TRUE(bytes);
        const auto size = engine::Jpeg::Size(*bytes);
        ASSERT_TRUE(size);
        full[banner["relation_id"]] = {size->first, size->second};
    }
    ASSERT_GE(full.size(), 3u) << "a centre banner and one on each side";
    const auto holdsItsShare = [&](const json& banner) {
        const json& picture = full.at(banner["relation_id"]);
        const int w = picture[0], h = picture[1];
        return banner["texture"] == (banner["centre"].get<bool>() ? picture : json{(w + 1) / 2, (h + 1) / 2});
    };
    const auto settled = [&](const json& state) {
        const auto& banners = ListOf(Library(state), "banners");
        return banners.size() == full.size() &&
               std::all_of(banners.begin(), banners.end(),
                           [&](const json& b) { return b.value("loaded", false) && holdsItsShare(b); });
    };
    const auto centreOf = [](const json& state) {
        for (const auto& banner : ListOf(Library(state), "banners"))
            if (banner.value("centre", false))
                return banner;
        return json();
    };

    const auto server = StartServer(SampleCatalogue());
    const auto data = FreshFolder("home-banners");
    // On a phone's screen a drag across the centre banner is longer than the ring's
    // switching distance, which is counted in screen pixels.
    DrivenGame game(data, {"--server", server->url(), "--screen", "1080x2340"});
    game.Send("wait-until procedure HOME 900");
    json state = WaitFor(game, settled);
    ASSERT_TRUE(settled(state)) << Library(state).value("banners", json());
    const json before = centreOf(state);
    const json& rect = before["rect"];
    const int y = rect[1].get<int>() + rect[3].get<int>() / 2;
    const int from = rect[0].get<int>() + rect[2].get<int>() * 9 / 10,
              to = rect[0].get<int>() + rect[2].get<int>() / 10;

    // Leftwards across the banner a frame at a time, looking at every frame.
    game.Send("down " + std::to_string(from) + " " + std::to_string(y));
    constexpr int kSteps = 8;
    bool blank = false;
    const auto noneBlank = [&](const json& s) {
        for (const auto& banner : ListOf(Library(s), "banners"))
            blank = blank || !banner.value("loaded", false);
    };
    for (int step = 1; step <= kSteps; ++step) {
        game.Send("move " + std::to_string(from + (to - from) * step / kSteps) + " " + std::to_string(y));
        noneBlank(StateOf(game));
    }
    game.Send("up");
    // The new centre's full picture is read from the cache on a worker: a few frames.
    state = WaitFor(
        game,
        [&](const json& s) {
            noneBlank(s);
            return centreOf(s).value("relation_id", "") != before["relation_id"] && settled(s);
        },
        15, 1);
    EXPECT_FALSE(blank) << "a banner that had its picture showed none";
    const json after = centreOf(state);
    ASSERT_NE(after.value("relation_id", ""), before["relation_id"]) << "the drag switched the ring";
    ASSERT_TRUE(settled(state)) << Library(state)["banners"];

    state = WaitFor(game, [&](const json& s) { return centreOf(s).value("rect", json()) == rect; });
    ASSERT_EQ(centreOf(state)["rect"], rect) << "the ring glides back into its slots";
    Tap(game, rect);
    game.Send("wait-until dialog DIFFICULTY 60");
    state = StateOf(game);
    ASSERT_TRUE(Home(state).contains("wheel")) << state;
    EXPECT_EQ(Home(state)["wheel"]["texture"], full.at(after["relation_id"]))
        << "the dialog shows the full picture";
    EXPECT_EQ(game.Finish().status, 0);
}
