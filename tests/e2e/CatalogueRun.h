#pragma once
// Shared pieces of the end-to-end runs against the development catalogue server.

#include "Catalogue/Utils.h"
#include "Views/DialogTemplates.h"
#include "e2e/GameProcess.h"
#include "tools/catalogue-server/CatalogueServer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

// A development server serving `root` (the bundled sample catalogue by default) on a
// free loopback port unless one is given.
inline std::unique_ptr<tools::CatalogueServer> StartServer(const std::filesystem::path& root,
                                                           tools::CatalogueFaults faults = {}, int port = 0) {
    auto server = std::make_unique<tools::CatalogueServer>(tools::CatalogueServerOptions{
        .root = root, .port = port, .token = Utils::cipherRelease(), .faults = faults});
    std::string error;
    EXPECT_TRUE(server->Start(&error)) << error;
    return server;
}

inline std::filesystem::path SampleCatalogue() {
    return std::filesystem::path(JIGSAW_SOURCE_DIR) / "assets/catalogue";
}

inline bool DialogShown(const nlohmann::json& state, const std::string& name) {
    for (const auto& dialog : state.value("dialogs", nlohmann::json::array()))
        if (dialog.value("name", "") == name && dialog.value("active", false))
            return true;
    return false;
}

// Where a player taps the no-network dialog's retry button, in screen pixels.
inline std::pair<int, int> RetryButton() {
    return {Px(1080 / 2), Px(2340 / 2 - DialogTemplates::kRetryY)};
}
