/*
 * Runs the game once per region against a server that offers a remote configuration, and reads the
 * `services` part of the state twice: after the first start-up sequence, and after the network has
 * gone and come back. The ads documents differ only in banner spacing, and the state names the one
 * that was chosen.
 */
#include "e2e/CatalogueRun.h"
#include "e2e/GameProcess.h"
#include "engine/core/File.h"
#include "tools/TestCatalogueRoot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

std::vector<nlohmann::json> States(const std::string& output) {
    std::vector<nlohmann::json> states;
    for (const auto& line : LinesStartingWith(output, "{"))
        states.push_back(nlohmann::json::parse(line));
    return states;
}

std::string AdsDocument(int bannerSpacing) {
    auto document = nlohmann::json::parse(
        *engine::File::ReadText(std::filesystem::path(JIGSAW_SOURCE_DIR) / "assets/firebase-ads-conig.json"));
    document["country"]["banner"]["rule"]["spacing"] = bannerSpacing;
    // Returned as text because it is nested as a string value in remote-config.json, not as an
    // object.
    return document.dump();
}

} // namespace

TEST(ServicesRun, PerRegionValuesFromTheServerAndASecondSequenceWhenTheNetworkReturns) {
    TestCatalogueRoot root;
    root.WriteInRoot("catalogue.json", *engine::File::ReadText(SampleCatalogue() / "catalogue.json"));
    root.WriteInRoot(
        "remote-config.json",
        nlohmann::json{{"ALL", AdsDocument(40)}, {"FR", AdsDocument(50)}, {"JP", ""}, {"ads_game_start", 1}}
            .dump());
    auto server = StartServer(root.path());
    const std::string script =
        "wait-until services applied 300\nstate\n"
        "network off\nwait 3\nnetwork on\nwait 1\nwait-until services applied 300\nstate\nquit\n";
    for (const char* region : {"FR", "JP"}) {
        // Each region needs its own folder: a shared one would carry the first run's
        // remote_config.json into the second, which expects its first fetch to be "fetched".
        const auto data = FreshFolder(std::string("services-") + region);
        const GameRun run = RunGame(data, {"--server", server->url(), "--region", region}, script);
        ASSERT_EQ(run.status, 0) << run.output << run.log;
        const auto states = States(run.output);
        ASSERT_EQ(states.size(), 2u) << run.output;
        const auto& first = states[0]["services"];
        EXPECT_EQ(first["region"], region);
        // FR ends on its own document, JP on the one for ALL.
        EXPECT_EQ(first["config"], std::string(region) == "FR" ? "FR" : "ALL");
        EXPECT_EQ(first["rewardAds"], true);
        EXPECT_EQ(first["fetch"], "fetched");
        EXPECT_EQ(first["dependency_checks"], 1);
        EXPECT_EQ(states[1]["services"]["dependency_checks"], 2);
        EXPECT_EQ(states[1]["services"]["config_updates"], 4);
        EXPECT_EQ(states[1]["services"]["fetch"], "cached")
            << "the second fetch within a day reads the cache";
        // The dependency check runs twice, but this initialisation must be logged once, so the
        // second sequence may not repeat it.
        EXPECT_EQ(LinesStartingWith(run.log, "Flurry 初始化成功").size(), 1u) << run.log;
        EXPECT_TRUE(std::filesystem::exists(data / "remote_config.json"));
    }
}
