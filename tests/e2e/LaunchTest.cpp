#include "e2e/DrivenGame.h"
#include "e2e/GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

TEST(Launch, HeadlessRunEntersLauncherThenResourceCheck) {
    const auto data = FreshFolder("launch");
    const GameRun run = RunGame(data, {"--frames", "90"});
    EXPECT_EQ(run.status, 0) << run.log;
    const auto procedures = LinesStartingWith(run.log, "@procedure ");
    ASSERT_GE(procedures.size(), 2u) << run.log;
    EXPECT_EQ(procedures[0], "@procedure LAUNCHER");
    EXPECT_EQ(procedures[1], "@procedure CHECK_RESOURCES");
}

TEST(Launch, ScriptAnswersStateAndFailsAnUnmetExpectation) {
    const auto data = FreshFolder("script");
    const GameRun ok = RunGame(data, {}, "wait-until procedure CHECK_RESOURCES 60\nstate\n");
    EXPECT_EQ(ok.status, 0) << ok.log;
    const auto state = nlohmann::json::parse(ok.output.substr(0, ok.output.find('\n')), nullptr, false);
    ASSERT_TRUE(state.is_object()) << ok.output;
    EXPECT_EQ(state["procedure"], "CHECK_RESOURCES");
    EXPECT_GT(state["frame"].get<int>(), 0);

    const GameRun bad = RunGame(data, {}, "wait 3\nexpect procedure GAME\nstate\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find("expect procedure GAME failed"), std::string::npos) << bad.output;
    EXPECT_EQ(bad.output.find("\"frame\""), std::string::npos) << "nothing runs after a failed expectation";
}

// `quit` ends a run driven through standard input at once, although the driver keeps
// the pipe open: the game must not wait for a next line.
TEST(Launch, QuitEndsARunWhoseScriptInputStaysOpen) {
    DrivenGame game(FreshFolder("quit-open"), {});
    game.Send("wait 3");
    game.Send("quit");
    game.Send("expect procedure GAME"); // never read: the run has ended
    const GameRun run = game.Finish(30, false);
    EXPECT_EQ(run.status, 0) << "the game did not end while its input stayed open\n" << run.log;
    EXPECT_EQ(run.output.find("expect procedure GAME failed"), std::string::npos) << run.output;
}
