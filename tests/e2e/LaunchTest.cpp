#include "e2e/DrivenGame.h"
#include "e2e/GameProcess.h"
#include "engine/prefs/Preferences.h"

#include <filesystem>
#include <fstream>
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

// Numbers a script cannot mean (too large, not finite, out of range) end the run with
// the command's usage instead of reaching the game.
TEST(Launch, ScriptNumbersOutOfRangeFailWithTheUsage) {
    const auto data = FreshFolder("script-numbers");
    const char* commands[] = {"drag 10 10 20 20 1e30",
                              "drag 10 10 nan 20 5",
                              "drag 10 10 20 20 0",
                              "tap inf 30",
                              "tap 1e30 30",
                              "move 10 -1e9",
                              "pause nan",
                              "pause inf",
                              "pause -1",
                              "wait 99999999999",
                              "pinch 10 10 5 nan 3"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        const GameRun run = RunGame(data, {}, std::string("wait 2\n") + command + "\nstate\n");
        EXPECT_EQ(run.status, 1) << run.log;
        EXPECT_NE(run.output.find("usage: "), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("\"frame\""), std::string::npos) << "nothing runs after the bad command";
    }
    const GameRun fine = RunGame(data, {}, "wait 2\ndrag 10 10 20.5 2e2 3\npause 1.5\nstate\n");
    EXPECT_EQ(fine.status, 0) << fine.output << fine.log;
    EXPECT_NE(fine.output.find("\"frame\""), std::string::npos) << fine.output;
}

// A store that cannot be read is set aside, the player is told once, and the fresh
// store is a real one: the next start finds what the first one wrote and says nothing.
TEST(Launch, UnreadableStoreIsSetAsideAndThePlayerToldOnce) {
    const auto data = FreshFolder("damaged-store");
    std::ofstream(data / "prefs.db") << "this is not a database\n";
    const std::string script = "wait-until procedure CHECK_RESOURCES 60\nwait 30\n";
    const std::string toast = "toast: Your saved puzzles could not be read and were set aside";

    const GameRun first = RunGame(data, {}, script);
    EXPECT_EQ(first.status, 0) << first.log;
    EXPECT_EQ(LinesStartingWith(first.log, toast).size(), 1u) << first.log;
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.path().filename().string().starts_with("prefs.db.unreadable-")) {
            ++aside;
            std::ifstream in(entry.path());
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "this is not a database\n");
        }
    EXPECT_EQ(aside, 1);

    const GameRun second = RunGame(data, {}, script);
    EXPECT_EQ(second.status, 0) << second.log;
    EXPECT_TRUE(LinesStartingWith(second.log, "toast: ").empty()) << second.log;
    ASSERT_TRUE(engine::Preferences::Open(data));
    EXPECT_EQ(engine::Preferences::GetInt("first_enter", 1), 0) << "the first start's defaults were kept";
    EXPECT_EQ(engine::Preferences::GetInt("hint_count"), 3);
    engine::Preferences::Close();
}

// With no usable data folder the game still starts, on a store that lasts for the run,
// and says so once.
TEST(Launch, AStoreThatCannotBeMadeIsToldOnceAndTheGameGoesOn) {
    const auto folder = FreshFolder("no-store");
    const auto data = folder / "data";
    std::ofstream(data) << "a file where the data folder belongs\n";
    const GameRun run = RunGame(data, {}, "wait-until procedure CHECK_RESOURCES 60\nwait 30\n");
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(LinesStartingWith(run.log, "toast: Your progress cannot be saved on this device").size(), 1u)
        << run.log;
}
