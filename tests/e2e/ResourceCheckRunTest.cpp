#include "Catalogue/Utils.h"
#include "e2e/DrivenGame.h"
#include "e2e/GameProcess.h"
#include "tools/catalogue-server/CatalogueServer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// The development server with the sample catalogue (4 published categories, 24 plain
// pictures), on a free loopback port unless one is given.
std::unique_ptr<tools::CatalogueServer> SampleServer(tools::CatalogueFaults faults = {}, int port = 0) {
    auto server = std::make_unique<tools::CatalogueServer>(
        tools::CatalogueServerOptions{.root = fs::path(JIGSAW_SOURCE_DIR) / "assets/catalogue",
                                      .port = port,
                                      .token = Utils::cipherRelease(),
                                      .faults = faults});
    std::string error;
    EXPECT_TRUE(server->Start(&error)) << error;
    return server;
}

// The `state` answers of a run, in order.
std::vector<nlohmann::json> States(const std::string& output) {
    std::vector<nlohmann::json> states;
    for (const auto& line : LinesStartingWith(output, "{"))
        states.push_back(nlohmann::json::parse(line, nullptr, false));
    return states;
}

const nlohmann::json kSampleCatalogue = {{"groups", 4}, {"pictures", 24}};

} // namespace

TEST(ResourceCheckRun, StartReachesHomeWithTheCatalogueAndTheCacheFolders) {
    const auto server = SampleServer();
    const auto data = FreshFolder("check-start");
    const GameRun run = RunGame(data, {"--server", server->url()}, "wait-until procedure HOME 900\nstate\n");
    ASSERT_EQ(run.status, 0) << run.output << run.log;
    EXPECT_EQ(
        LinesStartingWith(run.log, "@procedure "),
        (std::vector<std::string>{"@procedure LAUNCHER", "@procedure CHECK_RESOURCES", "@procedure HOME"}));
    const auto states = States(run.output);
    ASSERT_EQ(states.size(), 1u) << run.output;
    EXPECT_EQ(states[0]["procedure"], "HOME");
    EXPECT_EQ(states[0]["catalogue"], kSampleCatalogue);
    EXPECT_TRUE(fs::is_directory(data / "textures/preview"));
    EXPECT_TRUE(fs::is_directory(data / "textures/banner"));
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
    EXPECT_FALSE(states[0].contains("catalogue")) << states[0];
    EXPECT_EQ(states[1]["procedure"], "HOME");
    EXPECT_EQ(states[1]["catalogue"], kSampleCatalogue);
}
