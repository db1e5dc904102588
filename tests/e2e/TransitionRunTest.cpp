#include "e2e/CatalogueRun.h"
#include "e2e/DrivenGame.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A copy of the sample catalogue whose first picture's full image is replaced by
// `contents` (empty: removed).
fs::path CatalogueWithFullPicture(const std::string& name, const std::string& contents) {
    const auto root = FreshFolder(name);
    fs::copy(SampleCatalogue(), root, fs::copy_options::recursive);
    const auto picture = root / "full/p01peaks.jpg";
    fs::remove(picture);
    if (!contents.empty())
        std::ofstream(picture, std::ios::binary) << contents;
    return root;
}

nlohmann::json Parse(const std::optional<std::string>& line) {
    return line ? nlohmann::json::parse(*line, nullptr, false) : nlohmann::json();
}

} // namespace

// A picture that does not arrive, or is not a picture, keeps the game scene held behind
// the no-network dialog; once it is there, the retry cuts it and the game begins.
TEST(TransitionRun, FailedOrUndecodableDownloadWaitsForARetry) {
    for (const std::string& broken : {std::string(), std::string("<html>not a picture</html>")}) {
        SCOPED_TRACE(broken.empty() ? "missing picture" : "not a picture");
        const auto root = CatalogueWithFullPicture("transition", broken);
        const auto server = StartServer(root);
        DrivenGame game(FreshFolder("transition-data"), {"--server", server->url()});
        game.Send("wait-until procedure HOME 900");
        game.Send("play p01peaks 24 full");
        game.Send("wait-until dialog NOT_NETWORK 600");
        game.Send("wait 60");
        const auto held = Parse(game.State());
        EXPECT_EQ(held["procedure"], "TRANSITION") << held;
        EXPECT_TRUE(DialogShown(held, "NOT_NETWORK")) << held;

        fs::copy_file(SampleCatalogue() / "full/p01peaks.jpg", root / "full/p01peaks.jpg",
                      fs::copy_options::overwrite_existing);
        const auto [x, y] = RetryButton();
        game.Send("tap " + std::to_string(x) + " " + std::to_string(y));
        game.Send("wait-until procedure GAME 900");
        const auto playing = Parse(game.State());
        EXPECT_EQ(playing["procedure"], "GAME") << playing;
        EXPECT_FALSE(DialogShown(playing, "NOT_NETWORK")) << playing;
        const GameRun run = game.Finish();
        EXPECT_EQ(run.status, 0) << run.output << run.log;
        fs::remove_all(root);
    }
}

// The cut preview page of a second game hears the retry as the first one did: the first
// page, unloaded with its layer when its game began, has left the bus.
TEST(TransitionRun, RetryReachesTheCutPreviewPageOfEachGameInTurn) {
    const auto root = FreshFolder("transition-twice");
    fs::copy(SampleCatalogue(), root, fs::copy_options::recursive);
    const std::vector<std::string> pictures{"p01peaks", "p02stream"};
    for (const auto& id : pictures)
        fs::remove(root / "full" / (id + ".jpg"));
    const auto server = StartServer(root);
    DrivenGame game(FreshFolder("transition-twice-data"), {"--server", server->url()});
    game.Send("wait-until procedure HOME 900");
    for (const auto& id : pictures) {
        SCOPED_TRACE(id);
        game.Send("play " + id + " 24 full");
        game.Send("wait-until dialog NOT_NETWORK 600");
        game.Send("wait 30");
        const auto held = Parse(game.State());
        ASSERT_EQ(held["procedure"], "TRANSITION") << held;
        ASSERT_TRUE(DialogShown(held, "NOT_NETWORK")) << held;

        fs::copy_file(SampleCatalogue() / "full" / (id + ".jpg"), root / "full" / (id + ".jpg"));
        const auto [x, y] = RetryButton();
        game.Send("tap " + std::to_string(x) + " " + std::to_string(y));
        game.Send("wait-until procedure GAME 900");
        const auto playing = Parse(game.State());
        ASSERT_EQ(playing["procedure"], "GAME") << playing;
    }
    const GameRun run = game.Finish();
    EXPECT_EQ(run.status, 0) << run.output << run.log;
    fs::remove_all(root);
}
