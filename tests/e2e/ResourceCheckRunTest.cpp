/*
 * Starts the game against a local catalogue server and follows it from launch through the resource
 * check to home, with the server prompt, slow, unreachable or sending bad replies. Runs that need
 * no outside change pass a whole script to RunGame and pick the state lines out of its output
 * afterwards. Failing runs go through FailThenRetry, which drives the game step by step because
 * the server or network has to change between the failure and the tap on retry. Both kinds end by
 * comparing the reported catalogue with the same expected counts.
 */
#include "e2e/CatalogueRun.h"
#include "e2e/DrivenGame.h"
#include "e2e/GameProcess.h"
#include "tools/catalogue-server/CatalogueServer.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Leave `port` at 0 and read the real one back through url() or port(); a fixed port is for
// bringing a server up at an address the game has already tried.
std::unique_ptr<tools::CatalogueServer> SampleServer(tools::CatalogueFaults faults = {}, int port = 0) {
    return StartServer(SampleCatalogue(), faults, port);
}

// The `state` answers of a run, in order.
std::vector<nlohmann::json> States(const std::string& output) {
    std::vector<nlohmann::json> states;
    // With exceptions off, a malformed line becomes a discarded value and still counts as an
    // answer.
    for (const auto& line : LinesStartingWith(output, "{"))
        states.push_back(nlohmann::json::parse(line, nullptr, false));
    return states;
}

// Pairs that each begin with a string make nlohmann build an object here, not an array. The counts
// belong to SampleCatalogue() and have to change with it.
const nlohmann::json kSampleCatalogue = {{"groups", 4}, {"pictures", 24}};

} // namespace

TEST(ResourceCheckRun, StartReachesHomeWithTheCatalogueAndTheCacheFolders) {
    const auto server = SampleServer();
    const auto data = FreshFolder("check-start");
    const GameRun run = RunGame(data, {"--server", server->url()}, "wait-until procedure HOME 900\nstate\n");
    ASSERT_EQ(run.status, 0) << run.output << run.log;
    // The whole list is compared, so a repeated or extra procedure fails as well as a missing one.
    EXPECT_EQ(
        LinesStartingWith(run.log, "@procedure "),
        (std::vector<std::string>{"@procedure LAUNCHER", "@procedure CHECK_RESOURCES", "@procedure HOME"}));
    const auto states = States(run.output);
    ASSERT_EQ(states.size(), 1u) << run.output;
    EXPECT_EQ(states[0]["procedure"], "HOME");
    EXPECT_EQ(states[0]["catalogue"], kSampleCatalogue);
    // The check's exit took the loading page away; the home page is what is shown.
    EXPECT_EQ(states[0]["dialogs"],
              nlohmann::json::parse(R"([{"name":"HOME","layer":"FIXED","active":true,"locked":false}])"));
    EXPECT_EQ(LinesStartingWith(run.log, "@dialog "),
              (std::vector<std::string>{"@dialog LOADING FIXED", "@dialog HOME FIXED"}));
    EXPECT_TRUE(fs::is_directory(data / "textures/preview"));
    EXPECT_TRUE(fs::is_directory(data / "textures/banner"));
    // One pass of the check makes two catalogue requests; a larger count would reveal a repeat
    // that the final state does not show.
    EXPECT_EQ(server->catalogueRequestCount(), 2);
}

TEST(ResourceCheckRun, HomeWaitsForASlowCatalogue) {
    const auto server = SampleServer({.delayMs = 1000});
    const auto data = FreshFolder("check-slow");
    // 15 frames give the requests at most half a second: the first reply is still on
    // its way.
    const GameRun run = RunGame(data, {"--server", server->url()},
                                "wait-until procedure CHECK_RESOURCES 300\nwait 15\nstate\n"
                                "wait-until procedure HOME 900\nstate\n");
    ASSERT_EQ(run.status, 0) << run.output << run.log;
    const auto states = States(run.output);
    ASSERT_EQ(states.size(), 2u) << run.output;
    EXPECT_EQ(states[0]["procedure"], "CHECK_RESOURCES");
    // While the reply is outstanding the field is absent, not present with zero counts.
    EXPECT_FALSE(states[0].contains("catalogue")) << states[0];
    EXPECT_EQ(states[1]["procedure"], "HOME");
    EXPECT_EQ(states[1]["catalogue"], kSampleCatalogue);
}

namespace {

// Drives a run to the no-network dialog, lets `repair` put the server right, taps retry
// and expects the home screen with the catalogue. Returns the run's log.
std::string FailThenRetry(const std::string& serverUrl, const std::function<void()>& repair,
                          const std::vector<std::string>& firstCommands = {}) {
    const auto data = FreshFolder("check-retry");
    DrivenGame game(data, {"--server", serverUrl});
    // These run before the wait below, so a caller can bring about the failure itself.
    for (const auto& command : firstCommands)
        game.Send(command);
    game.Send("wait-until dialog NOT_NETWORK 900");
    const auto failed = game.State();
    // ASSERT_TRUE needs a function returning void, so a missing answer is recorded here and the
    // early return is written out.
    EXPECT_TRUE(failed) << "no answer";
    if (!failed)
        return game.Finish().log;
    const auto shown = nlohmann::json::parse(*failed, nullptr, false);
    EXPECT_EQ(shown["procedure"], "CHECK_RESOURCES") << *failed;
    EXPECT_TRUE(DialogShown(shown, "NOT_NETWORK")) << *failed;
    EXPECT_FALSE(shown.contains("catalogue")) << *failed;

    // The repair has to be complete before the tap, since the tap starts the requests that must
    // succeed.
    repair();
    const auto [x, y] = RetryButton();
    game.Send("tap " + std::to_string(x) + " " + std::to_string(y));
    game.Send("wait-until procedure HOME 900");
    const auto home = game.State();
    EXPECT_TRUE(home) << "no answer after the retry";
    if (home) {
        const auto reached = nlohmann::json::parse(*home, nullptr, false);
        EXPECT_EQ(reached["procedure"], "HOME") << *home;
        EXPECT_EQ(reached["catalogue"], kSampleCatalogue) << *home;
        EXPECT_FALSE(DialogShown(reached, "NOT_NETWORK")) << *home;
    }
    const GameRun run = game.Finish();
    EXPECT_EQ(run.status, 0) << run.output << run.log;
    EXPECT_FALSE(LinesStartingWith(run.log, "@dialog NOT_NETWORK POP_UP").empty()) << run.log;
    return run.log;
}

// A loopback port on which nothing listens (a server bound it a moment ago).
int FreePort() {
    auto probe = SampleServer();
    const int port = probe->port();
    // Stopping the probe leaves the port refusing connections and lets a later server bind it.
    probe->Stop();
    return port;
}

} // namespace

TEST(ResourceCheckRun, ServerDownShowsNoNetworkAndRetryReachesHomeOnceItIsUp) {
    const int port = FreePort();
    // Declared outside the lambda so that the server created by the repair outlives it and can
    // answer the retry.
    std::unique_ptr<tools::CatalogueServer> server;
    FailThenRetry("http://127.0.0.1:" + std::to_string(port), [&] { server = SampleServer({}, port); });
    // This server did not exist during the failed attempt, so its count covers the retry alone.
    EXPECT_EQ(server->catalogueRequestCount(), 2) << "the retry repeats both requests";
}

TEST(ResourceCheckRun, NetworkOffAtStartShowsNoNetworkAndOneRetryReachesHome) {
    const auto server = SampleServer();
    // The server is healthy throughout. The network comes back only once the dialog is up, so the
    // first check has already failed; the dialog stays open for the helper's own wait, and the
    // repair has nothing to do.
    FailThenRetry(server->url(), [] {}, {"network off", "wait-until dialog NOT_NETWORK 900", "network on"});
}

struct BadReplyCase {
    const char* name;
    tools::CatalogueFaults faults;
    bool undecodableBanners; // logs "拿不到数据1"
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadReplyCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const BadReplyCase& c, std::ostream* os) {
    *os << c.name;
}

class ResourceCheckReplies : public testing::TestWithParam<BadReplyCase> {};

TEST_P(ResourceCheckReplies, EndInTheNoNetworkDialogAndAWorkingRetry) {
    const auto server = SampleServer(GetParam().faults);
    const bool failFirst = GetParam().faults.failFirst > 0;
    const std::string log = FailThenRetry(server->url(), [&] {
        // A failFirst fault is left in place: the retry must succeed with the server's settings
        // untouched. The other faults last until they are cleared here.
        if (!failFirst)
            server->SetFaults({});
    });
    // Checked both ways: the three damaged bodies must log the message, while status500 and
    // failFirst must not.
    EXPECT_EQ(log.find("拿不到数据1") != std::string::npos, GetParam().undecodableBanners) << log;
}

// GoogleTest accepts only unique names of letters, digits and underscores here, which limits
// BadReplyCase::name.
std::string BadReplyName(const testing::TestParamInfo<BadReplyCase>& test) {
    return test.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ResourceCheckReplies,
    testing::Values(BadReplyCase{"corruptBase64", {.corrupt = tools::CorruptMode::Base64}, true},
                    BadReplyCase{"corruptJson", {.corrupt = tools::CorruptMode::Json}, true},
                    BadReplyCase{"truncated", {.corrupt = tools::CorruptMode::Truncate}, true},
                    BadReplyCase{"status500", {.status = 500}, false},
                    BadReplyCase{"failFirst", {.failFirst = 1}, false}),
    BadReplyName);
