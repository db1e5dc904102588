// The phone's lifecycle and back key through the real game: the scripted pause goes
// through SDL's background and foreground events, and the back key leaves the game for
// home, then leaves the application from home without asking.

#include "e2e/CatalogueRun.h"
#include "e2e/DrivenGame.h"
#include "e2e/GameProcess.h"
#include "e2e/HomeTaps.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

TEST(LifecycleRun, PauseResumesTheGameAndBackLeavesTheGameThenTheApplication) {
    const auto server = StartServer(SampleCatalogue());
    const auto data = FreshFolder("lifecycle-data");
    const GameRun run = RunGame(data, {"--server", server->url()},
                                "wait-until procedure HOME 900\n"
                                "play p01peaks 24 full\n"
                                "wait-until procedure GAME 900\n"
                                "pause 6\n"
                                "state\n"
                                "back\n"
                                "wait-until procedure HOME 300\n"
                                "state\n"
                                "back\n"
                                "wait 30\n"
                                "state\n");
    EXPECT_EQ(run.status, 0) << run.output << run.log;

    const auto background = run.log.find("application: to the background");
    const auto foreground = run.log.find("application: back to the foreground");
    ASSERT_NE(background, std::string::npos) << run.log;
    ASSERT_NE(foreground, std::string::npos) << run.log;
    EXPECT_LT(background, foreground);

    const auto states = LinesStartingWith(run.output, "{");
    ASSERT_EQ(states.size(), 2u) << "back on home leaves at once: " << run.output;
    EXPECT_EQ(nlohmann::json::parse(states[0]).value("procedure", ""), "GAME")
        << "the game goes on after a pause";
    EXPECT_EQ(nlohmann::json::parse(states[1]).value("procedure", ""), "HOME");
    const auto procedures = LinesStartingWith(run.log, "@procedure ");
    ASSERT_GE(procedures.size(), 2u);
    EXPECT_EQ(procedures.back(), "@procedure HOME");
}

// At home the back key closes the difficulty dialog a tapped picture opened, and only
// then leaves.
TEST(LifecycleRun, BackClosesTheDifficultyDialogOverHomeBeforeItLeaves) {
    const auto server = StartServer(SampleCatalogue());
    const auto data = FreshFolder("lifecycle-home");
    DrivenGame game(data, {"--server", server->url()});
    game.Send("wait-until procedure HOME 900");
    // A card answers a tap once its preview is shown.
    HomeTaps::WaitFor(game, [](const nlohmann::json& s) {
        const nlohmann::json library = HomeTaps::Home(s).value("library", nlohmann::json::object());
        const auto& previews = HomeTaps::ListOf(library, "previews");
        return !previews.empty() && previews[0].value("loaded", false);
    });
    ASSERT_TRUE(HomeTaps::TapButton(game, "PictureItem"));
    game.Send("wait-until dialog DIFFICULTY 60");
    game.Send("back");
    game.Send("wait 10");
    const nlohmann::json state = StateOf(game);
    EXPECT_EQ(state.value("procedure", ""), "HOME") << state;
    EXPECT_FALSE(DialogShown(state, "DIFFICULTY")) << state;
    EXPECT_TRUE(DialogShown(state, "HOME")) << state;
    game.Send("back");
    const GameRun run = game.Finish();
    EXPECT_EQ(run.status, 0) << run.log;
}
