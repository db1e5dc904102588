/*
 * Tests the resource check that runs before the home scene, along with the image cache rules it
 * depends on. The rule for stale images is tested as a plain function of a catalogue model and a
 * day count. The cache folder tests work on real files in a temporary data directory, and the last
 * fixture runs the whole check against an in-process server. There, frames are stepped by hand,
 * with HTTP polled from a frame hook, so replies arrive while a test is running frames.
 * Game::Reset brackets the fixture tests because the procedure, events and engine are process-wide
 * state.
 */
#include "Catalogue/Utils.h"
#include "Frame/EventMgr.h"
#include "Frame/GameProcedure.h"
#include "Frame/SCENE_ID.h"
#include "Procedures/GPCheck.h"
#include "Procedures/Game.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "Views/Scenes.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "tools/TestCatalogueRoot.h"
#include "tools/catalogue-server/CatalogueServer.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

JigsawMaterial Material(std::string uniqid, int number, std::vector<JigsawMaterial> suit = {}) {
    JigsawMaterial m;
    m.uniqid = std::move(uniqid);
    m.number = number;
    // Must be read before the next line moves the list away; afterwards the parameter could
    // already be empty and a set would be flagged as a plain picture.
    m.is_suit = !suit.empty();
    m.suit = std::move(suit);
    return m;
}

JigsawGroup MakeGroup(int statue, std::vector<JigsawMaterial> materials) {
    JigsawGroup g;
    g.statue = statue;
    g.material = std::move(materials);
    return g;
}

// Takes the list by value, so the caller's list keeps its order. Used where a folder listing is
// compared, since a directory is not read in a guaranteed order.
std::vector<std::string> Sorted(std::vector<std::string> list) {
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

// A picture is stale once its number plus two is at most the day count. With 6 days the limit is
// 4: s3, p0, m1 and q4 qualify, while p5 and m6 do not. A member is judged by its own number, not
// by its set's, so s3 is listed while m6 is still missing.
TEST(StaleImageRule, MaterialsAndSetMembersNumberedAtMostTwoBelowTheDayCount) {
    // A published group with a plain picture, a set (numbered 3) with two members and a
    // picture numbered 0; an unpublished group repeating a picture; a group without
    // materials.
    JigsawModel model;
    model.group = {MakeGroup(2, {Material("p5", 5), Material("s3", 3, {Material("m1", 1), Material("m6", 6)}),
                                 Material("p0", 0)}),
                   MakeGroup(1, {Material("p5", 5), Material("q4", 4)}), MakeGroup(2, {})};
    // The lists are compared in order, so they also fix the sequence: a group's own pictures
    // first, then the members of its sets, then the next group. That is why m1 follows p0 although
    // its set s3 precedes p0.
    const struct {
        int totalDays;
        std::vector<std::string> stale;
    } cases[] = {
        {0, {}},
        {2, {"p0"}},
        {6, {"s3", "p0", "m1", "q4"}},
        {7, {"p5", "s3", "p0", "m1", "p5", "q4"}}, // duplicates stay, statue does not matter
        {8, {"p5", "s3", "p0", "m1", "m6", "p5", "q4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("total_days " + std::to_string(c.totalDays));
        EXPECT_EQ(GPCheck::OldCache(model, c.totalDays), c.stale);
        // Stores the day count so that the overload without a day argument can be held to the same
        // expected list.
        Local::total_days(c.totalDays);
        EXPECT_EQ(GPCheck::OldCache(model), c.stale) << "the stored day count is the one used";
    }
    // Clears the stored day count, which would otherwise stay at 8 for whatever test runs next in
    // this process.
    engine::Preferences::DeleteAll();
}

namespace {

// Points the application's data path at a folder inside a temporary root, so the cache functions
// work on files the test controls.
class CacheFolderTest : public testing::Test {
protected:
    void SetUp() override {
        Game::Reset();
        // Saved before it is replaced, because TearDown has to put the process-wide path back.
        previousData_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(root_.outside() / "data");
    }
    void TearDown() override {
        Game::Reset();
        engine::Application::SetPersistentDataPath(previousData_);
    }
    // Writes a placeholder image named after the identifier. The content is not a real JPEG; these
    // tests look at file names and existence.
    void Cache(const std::string& folder, const std::string& id) const {
        root_.Write(fs::path(folder) / (id + ".jpg"), "jpeg");
    }

    TestCatalogueRoot root_;
    fs::path previousData_;
};

} // namespace

TEST_F(CacheFolderTest, CheckFolderCreatesTheFoldersAndListingsNameTheirFiles) {
    // A missing folder has to give an empty list rather than an error, as the listing may run
    // before CheckFolder has created anything.
    EXPECT_TRUE(GPCheck::PreviewCache().empty()) << "no folder yet";
    GPCheck::CheckFolder();
    EXPECT_TRUE(fs::is_directory(root_.outside() / "data/textures/preview"));
    EXPECT_TRUE(fs::is_directory(root_.outside() / "data/textures/banner"));
    Cache(Utils::tex_preview_path(), "a");
    // An identifier with a dot of its own: the listing may strip just the final .jpg, so "b.c.jpg"
    // must come back as "b.c" and not as "b".
    Cache(Utils::tex_preview_path(), "b.c");
    Cache(Utils::tex_banner_path(), "a");
    GPCheck::CheckFolder(); // a second check keeps what is there
    EXPECT_EQ(Sorted(GPCheck::PreviewCache()), (std::vector<std::string>{"a", "b.c"}));
    EXPECT_EQ(GPCheck::BannerCache(), std::vector<std::string>{"a"});
}

// Puts "stale" in both folders and expects both copies to go, while files whose identifiers are
// not listed survive. The context's lists must afterwards mirror what is really on disk.
TEST_F(CacheFolderTest, ClearingTickDeletesEveryFileOfAStaleIdentifierAndRebuildsTheLists) {
    GPCheck::CheckFolder();
    for (const char* id : {"stale", "fresh", "other"})
        Cache(Utils::tex_preview_path(), id);
    for (const char* id : {"stale", "banner"})
        Cache(Utils::tex_banner_path(), id);
    auto context = std::make_shared<Context>();
    // Neither name has a file, so both must vanish from the list. This tells a rebuild from the
    // folder apart from merely removing the deleted names.
    context->previewCache = {"long", "gone"}; // whatever the lists held before
    context->bannerCache = {};
    // One identifier without a file and one listed twice: by the second "stale" the files are
    // already gone, and deleting a missing file must not stop the clearing.
    context->oldCache = {"stale", "never-cached", "stale"};
    // ClearCacheImage takes no arguments and works on the context of the current procedure, so the
    // context has to be installed there first.
    GameProcedure::Instance().current().SetContext(context);

    Utils::ClearCacheImage();

    EXPECT_FALSE(fs::exists(Utils::tex_preview_path() + "stale.jpg"));
    EXPECT_FALSE(fs::exists(Utils::tex_banner_path() + "stale.jpg"));
    EXPECT_TRUE(fs::exists(Utils::tex_preview_path() + "fresh.jpg"));
    EXPECT_TRUE(fs::exists(Utils::tex_banner_path() + "banner.jpg"));
    EXPECT_EQ(Sorted(context->previewCache), (std::vector<std::string>{"fresh", "other"}));
    EXPECT_EQ(context->bannerCache, std::vector<std::string>{"banner"});
}

namespace {

// The resource check in-process against the development server with the sample
// catalogue: frames are run by hand and HTTP is polled as the platform does.
class ResourceCheckTest : public testing::Test {
public:
    void SetUp() override {
        Game::Reset();
        engine::Engine::AddHook(engine::FramePhase::Input, [] { engine::Http::Poll(33); });
        // Empty preferences make this a first run, with a stored day count of 0.
        engine::Preferences::DeleteAll();
        Scenes::Register();
        previousData_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(root_.outside() / "data");
        StartServer();
    }
    void TearDown() override {
        Game::Reset();
        // The networkOff case switches the network off, and a test that stops early would leave it
        // so for the tests after it.
        engine::Http::SetNetworkEnabled(true);
        engine::Http::Shutdown();
        engine::Application::SetPersistentDataPath(previousData_);
    }

    // Port 0 lets the system pick a free port, so the address is known only after Start and is
    // then published through the server_url setting. The server is given the same token that the
    // tests pass to the client. A failed assertion leaves this helper alone, not its caller.
    void StartServer(int port = 0) {
        server_ = std::make_unique<tools::CatalogueServer>(
            tools::CatalogueServerOptions{.root = fs::path(JIGSAW_SOURCE_DIR) / "assets/catalogue",
                                          .port = port,
                                          .token = Utils::cipherRelease()});
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        engine::Settings::Set("server_url", server_->url());
    }

    static GP_TYPE Current() { return GameProcedure::Instance().current().type(); }
    static const std::shared_ptr<Context>& CurrentContext() {
        return GameProcedure::Instance().GetCurrentProcedureContext();
    }
    static bool HomeSceneActive() {
        return engine::SceneManager::activeScene().index() == static_cast<int>(SCENE_ID::HOME);
    }

    // Runs frames until `done`, checking before every frame that the home scene is not
    // active without a filled context.
    static bool RunUntil(const std::function<bool()>& done, int maxFrames = 300) {
        // The condition is tested before each frame and once more after the last, so a state
        // reached in the final frame still counts. 300 frames of 1/30 second are ten simulated
        // seconds.
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            if (HomeSceneActive() && (!CurrentContext() || CurrentContext()->id2group.empty())) {
                ADD_FAILURE() << "home scene active without the catalogue";
                return false;
            }
            engine::Engine::RunFrame(1.0f / 30.0f);
        }
        return done();
    }
    // The condition is never met, so all n frames run, still under the home scene check. A
    // violation ends the run early and is recorded as a test failure although the result is
    // dropped.
    static void Frames(int n) {
        RunUntil([] { return false; }, n);
    }

    TestCatalogueRoot root_;
    fs::path previousData_;
    // Held by pointer so that a test can take the server down with reset() and start another one
    // in its place.
    std::unique_ptr<tools::CatalogueServer> server_;
};

// One way for the check to fail. breakIt runs before the procedure starts and repair before the
// retry; both receive the fixture because the table is built before any fixture exists.
struct FailureCase {
    const char* name;
    std::function<void(ResourceCheckTest&)> breakIt;
    std::function<void(ResourceCheckTest&)> repair;
};

// GoogleTest finds this overload by argument type and prints the case name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// Captures the faults by value, since the returned function runs long after the argument is gone.
// Faults({}) gives a function that clears them.
std::function<void(ResourceCheckTest&)> Faults(tools::CatalogueFaults faults) {
    return [faults](ResourceCheckTest& test) { test.server_->SetFaults(faults); };
}

// The failFirst case needs no repair: its fault is limited to the first request, so the retry gets
// through by itself.
const FailureCase kFailures[] = {
    {"status500", Faults({.status = 500}), Faults({})},
    {"failFirst", Faults({.failFirst = 1}), [](ResourceCheckTest&) {}},
    {"corruptBase64", Faults({.corrupt = tools::CorruptMode::Base64}), Faults({})},
    {"corruptJson", Faults({.corrupt = tools::CorruptMode::Json}), Faults({})},
    {"truncatedBody", Faults({.corrupt = tools::CorruptMode::Truncate}), Faults({})},
    {"networkOff", [](ResourceCheckTest&) { engine::Http::SetNetworkEnabled(false); },
     [](ResourceCheckTest&) { engine::Http::SetNetworkEnabled(true); }},
    {"serverDown", [](ResourceCheckTest& test) { test.server_.reset(); },
     [](ResourceCheckTest& test) {
         // The setting still holds the old server's address. The text after the last colon is its
         // port, so an address ending in :8123 restarts the server on 8123 and the address stays
         // the same.
         const auto url = engine::Settings::Get("server_url");
         test.StartServer(std::stoi(url.substr(url.rfind(':') + 1)));
     }},
};

class ResourceCheckFailureTest : public ResourceCheckTest, public testing::WithParamInterface<FailureCase> {};

} // namespace

TEST_F(ResourceCheckTest, RequestsWaitForTheHeldSceneAndTheContextComesBeforeIt) {
    GameProcedure::Instance().ChangedProcedure(GP_TYPE::CHECK_RESOURCES);
    // The cast doubles as a check that the procedure change took effect at once and made a GPCheck
    // current.
    auto* current = dynamic_cast<GPCheck*>(&GameProcedure::Instance().current());
    ASSERT_NE(current, nullptr);
    const auto check = current->shared_from_this(); // outlives the procedure change
    EXPECT_TRUE(fs::is_directory(Utils::tex_preview_path()));
    ASSERT_TRUE(check->homeLoad());
    // Looked at after the end-of-frame routines, before the frame's scene loading step.
    int early = 0;
    // Captures the local counter and check by reference; the hook runs inside the RunUntil call
    // below.
    engine::Engine::AddHook(engine::FramePhase::EndOfFrame, [&] {
        // Both counts are needed: a request may be under way without having reached the server, or
        // already be answered and no longer in flight.
        if (check->homeLoad()->progress() < 0.9f &&
            (engine::Http::InFlightCount() > 0 || server_->catalogueRequestCount() > 0))
            ++early;
    });
    ASSERT_TRUE(RunUntil([] { return Current() == GP_TYPE::HOME; }));
    EXPECT_EQ(early, 0) << "frames with a catalogue request before the scene was ready";
    EXPECT_TRUE(HomeSceneActive());
    const auto& context = CurrentContext();
    ASSERT_TRUE(context);
    EXPECT_EQ(server_->catalogueRequestCount(), 2);
    EXPECT_EQ(context->id2group.size(), 4u);
    EXPECT_EQ(context->id2picture.size(), 24u);
    EXPECT_EQ(context->topBanners.banner.size(), 3u);
    // The data folder is new and holds no images, so the listing made by the check is empty.
    EXPECT_TRUE(context->previewCache.empty());
    EXPECT_TRUE(context->oldCache.empty()) << "total_days is 0 on a first run";
    EXPECT_FALSE(EventMgr::Instance().HasHandlers(EVENT_ID::NOT_NETWORK)) << "the exit unregisters the retry";
}

TEST_P(ResourceCheckFailureTest, HoldsTheSceneWithoutAContextUntilARetrySucceeds) {
    // Has to come before the procedure change, so that the first request already meets the fault.
    GetParam().breakIt(*this);
    GameProcedure::Instance().ChangedProcedure(GP_TYPE::CHECK_RESOURCES);
    Frames(60); // the scene is ready within a few frames, the failed reply soon after
    EXPECT_EQ(Current(), GP_TYPE::CHECK_RESOURCES);
    EXPECT_FALSE(CurrentContext());
    EXPECT_FALSE(HomeSceneActive());

    // Repair comes before the dispatch, or the retry would run into the same fault. Reaching home
    // afterwards shows that the failed attempt left its retry handler registered.
    GetParam().repair(*this);
    EventMgr::Instance().Dispatch(EVENT_ID::NOT_NETWORK); // the no-network dialog's retry
    ASSERT_TRUE(RunUntil([] { return Current() == GP_TYPE::HOME; }));
    ASSERT_TRUE(CurrentContext());
    EXPECT_EQ(CurrentContext()->id2group.size(), 4u);
}

// Becomes the last part of the test's name. GoogleTest accepts letters, digits and underscores
// there and requires the names to be unique, which binds the name column of kFailures.
std::string FailureName(const testing::TestParamInfo<FailureCase>& test) {
    return test.param.name;
}

INSTANTIATE_TEST_SUITE_P(Replies, ResourceCheckFailureTest, testing::ValuesIn(kFailures), FailureName);

// Runs the groups request by itself, outside the procedure change, on a GPCheck that is not the
// current procedure. The outcome is therefore read from that object and not through
// CurrentContext.
TEST_F(ResourceCheckTest, GroupsReplyBuildsTheContextOnlyWhenItCanBeRead) {
    for (const bool corrupt : {true, false}) {
        SCOPED_TRACE(corrupt ? "corrupt" : "sound");
        server_->SetFaults({.corrupt = corrupt ? tools::CorruptMode::Json : tools::CorruptMode::None});
        auto check = std::make_shared<GPCheck>(nullptr);
        JigsawBanner banner;
        // An identifier of the test's own and a list of one, where the sample catalogue has three
        // banners, so the result shows which list the context kept.
        banner.relation_id = "b";
        GameProcedure::Instance().StartRoutine(
            GPCheck::ServerData(check, Utils::data_url(), Utils::cipherRelease(), TopBanners{{banner}}));
        Frames(30);
        if (corrupt) {
            EXPECT_FALSE(check->GetContext());
            continue;
        }
        ASSERT_TRUE(check->GetContext());
        EXPECT_EQ(check->GetContext()->id2group.size(), 4u);
        ASSERT_EQ(check->GetContext()->topBanners.banner.size(), 1u) << "the banners passed in are kept";
        EXPECT_EQ(check->GetContext()->topBanners.banner[0].relation_id, "b");
    }
}
