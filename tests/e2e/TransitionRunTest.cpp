/*
 * Plays the whole game against a catalogue server and checks the TRANSITION procedure that stands
 * between choosing a picture and playing it. Each scenario serves a catalogue folder, hands its
 * URL to a DrivenGame, sends text commands and reads the game's state back as JSON. Download
 * faults are made on disk: the full image is missing or replaced before the server starts, and may
 * be put back while it runs. Buttons are found by name in the reported state, so taps follow the
 * layout. Finish comes last and must report status 0.
 */
#include "e2e/CatalogueRun.h"
#include "e2e/DrivenGame.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A copy of the sample catalogue whose first picture's full image is replaced by
// `contents` (empty: removed).
fs::path CatalogueWithFullPicture(const std::string& name, const std::string& contents) {
    // The scenarios alter their catalogue, so they work on a copy; the sample itself stays whole
    // and is the source from which the missing picture is put back.
    const auto root = FreshFolder(name);
    fs::copy(SampleCatalogue(), root, fs::copy_options::recursive);
    const auto picture = root / "full/p01peaks.jpg";
    fs::remove(picture);
    // The temporary stream is flushed and closed at the end of its statement, so the file is
    // complete before a server starts on the folder.
    if (!contents.empty())
        std::ofstream(picture, std::ios::binary) << contents;
    return root;
}

// Parsing does not throw: a missing line gives null and malformed text a discarded value. Indexing
// a const result of either kind by name does throw, so a test that does so needs a real state
// object.
nlohmann::json Parse(const std::optional<std::string>& line) {
    return line ? nlohmann::json::parse(*line, nullptr, false) : nlohmann::json();
}

// The first button of the page's `state` field called `name`, as a tap command.
std::string TapOn(const nlohmann::json& state, const std::string& name) {
    for (const auto& button : state["transition"]["buttons"])
        if (button["name"] == name) {
            // The rect is read as x, y, width, height and the tap goes to its centre: [100, 40,
            // 60, 20] gives "tap 130 50".
            const auto& r = button["rect"];
            return "tap " + std::to_string(r[0].get<int>() + r[2].get<int>() / 2) + " " +
                   std::to_string(r[1].get<int>() + r[3].get<int>() / 2);
        }
    // A missing button fails the test without ending it. The harmless wait keeps the result a
    // valid command, so the run goes on to its later checks.
    ADD_FAILURE() << "no button " << name << " in " << state;
    return "wait 1";
}

// Serves the checks that a button is absent, where TapOn would record a failure.
bool HasButton(const nlohmann::json& state, const std::string& name) {
    for (const auto& button : state["transition"]["buttons"])
        if (button["name"] == name)
            return true;
    return false;
}

} // namespace

// The page shows what is being prepared, and its bar moves with the work instead of
// jumping at the end.
TEST(TransitionRun, ThePageShowsThePictureAndABarThatFollowsTheWork) {
    // Declared before the game and so destroyed after it: the server is there for as long as the
    // game runs.
    const auto server = StartServer(SampleCatalogue());
    DrivenGame game(FreshFolder("transition-data"), {"--server", server->url()});
    game.Send("wait-until procedure HOME 900");
    game.Send("play p01peaks 24 full");
    game.Send("wait-until procedure TRANSITION 300");
    std::vector<double> seen;
    nlohmann::json page;
    // Takes one sample per wait and stops when the procedure changes; the 120 rounds bound the
    // loop if it never does. The procedure is tested before the page is read, so `page` ends as
    // the last transition state seen.
    for (int i = 0; i < 120; ++i) {
        const auto state = Parse(game.State());
        if (state["procedure"] != "TRANSITION")
            break;
        page = state["transition"];
        seen.push_back(page["progress"].get<double>());
        game.Send("wait 1");
    }
    // Still null if the transition was over before the first sample, when there would be nothing
    // to check.
    ASSERT_FALSE(page.is_null());
    EXPECT_EQ(page["title"], "Picos de Europa") << page;
    EXPECT_EQ(page["details"], "24 pieces") << page;
    EXPECT_TRUE(page["failure"].is_null()) << page;
    // Also keeps seen.back() below from reading an empty vector.
    ASSERT_GE(seen.size(), 10u);
    // Equal neighbours count as sorted: the bar may rest, but it may not step back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.back(), 0.99);
    // Between empty and full the bar passes through the middle, frame by frame.
    const auto between =
        std::count_if(seen.begin(), seen.end(), [](double p) { return p > 0.05 && p < 0.95; });
    EXPECT_GE(between, 4) << "the bar jumps";
    game.Send("wait-until procedure GAME 300");
    EXPECT_EQ(Parse(game.State())["procedure"], "GAME");
    EXPECT_EQ(game.Finish().status, 0);
}

// A picture that does not arrive offers Retry (which cuts it once it is there) and the way
// home; a file that is not a picture says so and goes home by itself.
TEST(TransitionRun, AFailedDownloadOffersRetryAndHomeAndAFileThatIsNoPictureGoesHome) {
    {
        SCOPED_TRACE("missing picture, then retry");
        const auto root = CatalogueWithFullPicture("transition", "");
        const auto server = StartServer(root);
        DrivenGame game(FreshFolder("transition-data"), {"--server", server->url()});
        game.Send("wait-until procedure HOME 900");
        game.Send("play p01peaks 24 full");
        // Long enough for the download to have failed; the page must then still stand, waiting for
        // the player's choice.
        game.Send("wait 90");
        const auto held = Parse(game.State());
        EXPECT_EQ(held["procedure"], "TRANSITION") << held;
        EXPECT_EQ(held["transition"]["failure"], "The picture did not arrive") << held;
        EXPECT_TRUE(HasButton(held, "Home")) << held;
        // The page reports the failure itself, so the network dialog must not appear as well.
        EXPECT_FALSE(DialogShown(held, "NOT_NETWORK")) << held;
        // Put back under the running server and before the tap, so that the retry has a file to
        // find.
        fs::copy_file(SampleCatalogue() / "full/p01peaks.jpg", root / "full/p01peaks.jpg",
                      fs::copy_options::overwrite_existing);
        game.Send(TapOn(held, "Retry"));
        game.Send("wait-until procedure GAME 900");
        EXPECT_EQ(Parse(game.State())["procedure"], "GAME");
        const GameRun run = game.Finish();
        EXPECT_EQ(run.status, 0) << run.output << run.log;
        fs::remove_all(root);
    }
    {
        SCOPED_TRACE("missing picture, then home");
        const auto root = CatalogueWithFullPicture("transition", "");
        const auto server = StartServer(root);
        DrivenGame game(FreshFolder("transition-data"), {"--server", server->url()});
        game.Send("wait-until procedure HOME 900");
        game.Send("play p01peaks 24 full");
        game.Send("wait 90");
        game.Send(TapOn(Parse(game.State()), "Home"));
        game.Send("wait-until procedure HOME 300");
        // Reaching HOME once is not enough: a game scene still pending would have this time to
        // arrive and change the procedure.
        game.Send("wait 30");
        EXPECT_EQ(Parse(game.State())["procedure"], "HOME") << "the held game scene never comes";
        const GameRun run = game.Finish();
        EXPECT_EQ(run.status, 0) << run.output << run.log;
        fs::remove_all(root);
    }
    {
        SCOPED_TRACE("not a picture");
        const auto root = CatalogueWithFullPicture("transition", "<html>not a picture</html>");
        const auto server = StartServer(root);
        DrivenGame game(FreshFolder("transition-data"), {"--server", server->url()});
        game.Send("wait-until procedure HOME 900");
        game.Send("play p01peaks 24 full");
        // Shorter than the 90 used for a missing picture: this page goes home by itself and has to
        // be read while it still stands.
        game.Send("wait 40");
        const auto said = Parse(game.State());
        EXPECT_EQ(said["transition"]["failure"], "This picture cannot be opened") << said;
        // Another download would bring the same bytes, so no retry is offered.
        EXPECT_FALSE(HasButton(said, "Retry")) << said;
        EXPECT_FALSE(DialogShown(said, "NOT_NETWORK")) << said;
        game.Send("wait-until procedure HOME 300");
        EXPECT_EQ(Parse(game.State())["procedure"], "HOME");
        const GameRun run = game.Finish();
        EXPECT_EQ(run.status, 0) << run.output << run.log;
        fs::remove_all(root);
    }
}

// The cut preview page of a second game takes its retry as the first one did: the first
// page, unloaded with its layer when its game began, has left the bus.
TEST(TransitionRun, RetryReachesTheCutPreviewPageOfEachGameInTurn) {
    const auto root = FreshFolder("transition-twice");
    fs::copy(SampleCatalogue(), root, fs::copy_options::recursive);
    const std::vector<std::string> pictures{"p01peaks", "p02stream"};
    // Both pictures are missing from the start, so each game in turn stops on its failure page.
    for (const auto& id : pictures)
        fs::remove(root / "full" / (id + ".jpg"));
    const auto server = StartServer(root);
    DrivenGame game(FreshFolder("transition-twice-data"), {"--server", server->url()});
    game.Send("wait-until procedure HOME 900");
    // One running game plays both rounds, and the second "play" is sent from inside the first game
    // without going home. The checks are therefore ASSERTs: a round that goes wrong leaves no
    // sound start for the next.
    for (const auto& id : pictures) {
        SCOPED_TRACE(id);
        game.Send("play " + id + " 24 full");
        game.Send("wait 90");
        const auto held = Parse(game.State());
        ASSERT_EQ(held["procedure"], "TRANSITION") << held;
        ASSERT_EQ(held["transition"]["failure"], "The picture did not arrive") << held;

        // Without an overwrite option this throws if the file exists, which also confirms that it
        // was absent until now.
        fs::copy_file(SampleCatalogue() / "full" / (id + ".jpg"), root / "full" / (id + ".jpg"));
        game.Send(TapOn(held, "Retry"));
        game.Send("wait-until procedure GAME 900");
        const auto playing = Parse(game.State());
        ASSERT_EQ(playing["procedure"], "GAME") << playing;
    }
    const GameRun run = game.Finish();
    EXPECT_EQ(run.status, 0) << run.output << run.log;
    fs::remove_all(root);
}
