#include "Catalogue/CachedImageLoader.h"
#include "Catalogue/Utils.h"
#include "Frame/GameProcedure.h"
#include "Procedures/GPCheck.h"
#include "Procedures/Game.h"
#include "Screens/UIPreviewItem.h"
#include "Screens/UITitlePicture.h"
#include "Screens/UITitleView.h"
#include "Shared/Context.h"
#include "Views/HomeTemplate.h"
#include "Views/Views.h"
#include "engine/core/File.h"
#include "engine/core/Time.h"
#include "engine/core/WorkerQueue.h"
#include "engine/image/Jpeg.h"
#include "engine/image/Png.h"
#include "engine/net/Http.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tools/TestCatalogueRoot.h"
#include "tools/catalogue-server/CatalogueServer.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

namespace fs = std::filesystem;
using engine::Color32;
using engine::Image;

namespace {

constexpr Color32 kRed{220, 30, 30, 255};
constexpr Color32 kBlue{30, 40, 210, 255};
constexpr Color32 kGreen{40, 200, 60, 255};

bool Near(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) < 24 && std::abs(a.g - b.g) < 24 && std::abs(a.b - b.b) < 24;
}

std::string PngBytes(Color32 color, int width = 40, int height = 30) {
    const auto bytes = engine::Png::Encode(Image(width, height, color));
    return {bytes.begin(), bytes.end()};
}

// Every file under `folder`, as paths relative to it.
std::set<std::string> FilesUnder(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

class CachedImageLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        Game::Reset();
        engine::Engine::AddHook(engine::FramePhase::Input, [] {
            engine::Http::Poll(33);
            engine::WorkerQueue::WaitIdle(33);
        });
        previousData_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(root_.outside() / "data");
        GPCheck::CheckFolder();
        context_ = std::make_shared<Context>();
        GameProcedure::Instance().current().SetContext(context_);

        root_.WriteInRoot("catalogue.json", R"({"banners":[],"groups":[]})");
        root_.WriteInRoot("img/red.png", PngBytes(kRed));
        root_.WriteInRoot("img/blue.png", PngBytes(kBlue));
        server_ = std::make_unique<tools::CatalogueServer>(
            tools::CatalogueServerOptions{.root = root_.path(), .token = "t"});
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
    }
    void TearDown() override {
        Game::Reset();
        engine::Http::Shutdown();
        engine::Application::SetPersistentDataPath(previousData_);
    }

    std::string Url(const std::string& path) const { return server_->url() + "/" + path; }
    fs::path Data() const { return root_.outside() / "data"; }
    fs::path PreviewFile(const std::string& id) const {
        return fs::path(Utils::tex_preview_path()) / (id + ".jpg");
    }

    struct Delivery {
        std::optional<Image> image;
        bool fromCache = false;
        int count = 0;
    };

    // A new item with a loader whose deliveries land in `delivery`.
    CachedImageLoader& NewLoader() {
        auto item = engine::SceneObject::Create("Item");
        items_.push_back(item);
        return item->AddComponent<CachedImageLoader>();
    }
    CachedImageLoader::Loaded Into(std::shared_ptr<Delivery> delivery) {
        return [delivery](const Image& image, bool fromCache) {
            delivery->image = image;
            delivery->fromCache = fromCache;
            ++delivery->count;
        };
    }

    static bool RunUntil(const std::function<bool()>& done, int maxFrames = 300) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            engine::Engine::RunFrame(1.0f / 30.0f);
        }
        return done();
    }
    static void Frames(int n) {
        RunUntil([] { return false; }, n);
    }

    TestCatalogueRoot root_;
    fs::path previousData_;
    std::shared_ptr<Context> context_;
    std::unique_ptr<tools::CatalogueServer> server_;
    std::vector<engine::Ref<engine::SceneObject>> items_;
};

} // namespace

TEST_F(CachedImageLoaderTest, ListedIdentifierIsReadFromItsFileOnly) {
    ASSERT_TRUE(engine::Jpeg::Save(Image(20, 10, kGreen), PreviewFile("p1")));
    context_->previewCache = {"p1"};
    auto delivery = std::make_shared<Delivery>();
    auto& loader = NewLoader();
    // The remote address would give red: a cached picture must never be fetched.
    loader.Load(CachedImageLoader::Cache::Preview, "p1", Url("img/red.png"), Into(delivery));
    ASSERT_TRUE(RunUntil([&] { return delivery->count > 0; }));
    EXPECT_TRUE(delivery->fromCache);
    EXPECT_TRUE(loader.hasImage());
    EXPECT_EQ(delivery->image->width(), 20);
    EXPECT_TRUE(Near(delivery->image->GetPixel(5, 5), kGreen));
}

TEST_F(CachedImageLoaderTest, ImagesAreHandedOverOnTheMainThreadAFewAFrame) {
    // Seven cached pictures whose reads finish together (decoded on the workers): no frame
    // receives more than its share of images, since each makes a texture there.
    constexpr int kItems = 7;
    std::vector<std::shared_ptr<Delivery>> deliveries;
    std::map<long, int> perFrame;
    const auto mainThread = std::this_thread::get_id();
    for (int i = 0; i < kItems; ++i) {
        const std::string id = "many" + std::to_string(i);
        ASSERT_TRUE(engine::Jpeg::Save(Image(16, 16, kBlue), PreviewFile(id)));
        context_->previewCache.push_back(id);
    }
    for (int i = 0; i < kItems; ++i) {
        auto delivery = deliveries.emplace_back(std::make_shared<Delivery>());
        NewLoader().Load(CachedImageLoader::Cache::Preview, "many" + std::to_string(i), "",
                         [delivery, &perFrame, mainThread](const Image& image, bool fromCache) {
                             EXPECT_EQ(std::this_thread::get_id(), mainThread)
                                 << "delivered on the main thread";
                             ++perFrame[engine::Time::frameCount()];
                             delivery->image = image;
                             delivery->fromCache = fromCache;
                             ++delivery->count;
                         });
    }
    ASSERT_TRUE(RunUntil([&] {
        return std::all_of(deliveries.begin(), deliveries.end(), [](const auto& d) { return d->count == 1; });
    }));
    for (const auto& [frame, count] : perFrame)
        EXPECT_LE(count, CachedImageLoader::kDeliveriesPerFrame) << "frame " << frame;
    EXPECT_GE(perFrame.size(),
              static_cast<std::size_t>((kItems + CachedImageLoader::kDeliveriesPerFrame - 1) /
                                       CachedImageLoader::kDeliveriesPerFrame));
    for (const auto& delivery : deliveries)
        EXPECT_TRUE(Near(delivery->image->GetPixel(8, 8), kBlue));
}

TEST_F(CachedImageLoaderTest, CacheFileUrlSurvivesAwkwardDataFolders) {
    // A space, a '#' and a '%' in the data folder would otherwise cut the address short.
    engine::Application::SetPersistentDataPath(root_.outside() / "my data #1 100%");
    GPCheck::CheckFolder();
    ASSERT_TRUE(engine::Jpeg::Save(Image(8, 8, kBlue), PreviewFile("p 1")));
    context_->previewCache = {"p 1"};
    auto delivery = std::make_shared<Delivery>();
    NewLoader().Load(CachedImageLoader::Cache::Preview, "p 1", "", Into(delivery));
    ASSERT_TRUE(RunUntil([&] { return delivery->count > 0; }));
    EXPECT_TRUE(delivery->fromCache);
    EXPECT_TRUE(Near(delivery->image->GetPixel(3, 3), kBlue));
}

TEST_F(CachedImageLoaderTest, DownloadIsDeliveredAndSavedAsJpegReplacingTheOldFile) {
    engine::File::WriteBytes(PreviewFile("p2"), std::vector<std::uint8_t>{'o', 'l', 'd'});
    auto delivery = std::make_shared<Delivery>();
    auto& loader = NewLoader();
    loader.Load(CachedImageLoader::Cache::Preview, "p2", Url("img/red.png"), Into(delivery));
    ASSERT_TRUE(RunUntil([&] { return delivery->count > 0; }));
    EXPECT_FALSE(delivery->fromCache);
    EXPECT_TRUE(Near(delivery->image->GetPixel(0, 0), kRed));

    const auto saved = engine::File::ReadBytes(PreviewFile("p2"));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(engine::Jpeg::IsJpeg(*saved));
    const auto decoded = Image::Decode(*saved);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 40);
    EXPECT_EQ(decoded->height(), 30);
    EXPECT_TRUE(Near(decoded->GetPixel(20, 15), kRed));
    // Nothing else is left behind: no temporary file, in the listed folders or beside them.
    EXPECT_EQ(FilesUnder(Data() / "textures"), std::set<std::string>{"preview/p2.jpg"});
    // The cache list is rebuilt only by the clearing tick, so the next show downloads again.
    EXPECT_TRUE(context_->previewCache.empty());

    // Banners go to their own folder.
    auto banner = std::make_shared<Delivery>();
    NewLoader().Load(CachedImageLoader::Cache::Banner, "b1", Url("img/blue.png"), Into(banner));
    ASSERT_TRUE(RunUntil([&] { return banner->count > 0; }));
    EXPECT_TRUE(fs::exists(fs::path(Utils::tex_banner_path()) / "b1.jpg"));
}

// A catalogue address that names a file on the device is never read, even when the file
// is a picture; the cache's own files still are.
TEST_F(CachedImageLoaderTest, CatalogueAddressesOfDeviceFilesAreNeverRead) {
    root_.Write(root_.outside() / "private.png", PngBytes(kRed));
    const std::string file = (root_.outside() / "private.png").string();
    for (const std::string& url : {"file://" + file, "FILE://" + file, "file:" + file, file}) {
        SCOPED_TRACE(url);
        auto delivery = std::make_shared<Delivery>();
        NewLoader().Load(CachedImageLoader::Cache::Preview, "p9", url, Into(delivery));
        Frames(120); // past the first retry
        EXPECT_EQ(delivery->count, 0);
    }
    EXPECT_FALSE(fs::exists(PreviewFile("p9")));
}

TEST_F(CachedImageLoaderTest, IdentifierThatIsNotAPlainFileNameIsNeverSaved) {
    for (const std::string id : {"../escape", "a/b", "..", ".", "", "a\\b"}) {
        SCOPED_TRACE("id \"" + id + "\"");
        context_->previewCache = {id}; // even when listed, nothing is read through such a name
        const auto before = FilesUnder(root_.outside());
        auto delivery = std::make_shared<Delivery>();
        NewLoader().Load(CachedImageLoader::Cache::Preview, id, Url("img/blue.png"), Into(delivery));
        ASSERT_TRUE(RunUntil([&] { return delivery->count > 0; }));
        EXPECT_FALSE(delivery->fromCache);
        EXPECT_TRUE(Near(delivery->image->GetPixel(1, 1), kBlue));
        EXPECT_EQ(FilesUnder(root_.outside()), before);
    }
}

TEST_F(CachedImageLoaderTest, LeftoverTemporaryFilesAreNeverListedAndAreSweptAtTheCheck) {
    // What a crash in the middle of a write leaves.
    const fs::path partial = CachedImageLoader::TexturesFolder() / ".partial-0123456789abcdef";
    root_.Write(partial, "half a jpeg");
    ASSERT_TRUE(CachedImageLoader::Save(Image(4, 4, kRed), Utils::tex_preview_path(), "kept"));
    EXPECT_EQ(GPCheck::PreviewCache(), std::vector<std::string>{"kept"});
    EXPECT_TRUE(GPCheck::BannerCache().empty());
    GPCheck::CheckFolder();
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_TRUE(fs::exists(PreviewFile("kept")));
}

TEST_F(CachedImageLoaderTest, FailedFetchIsRetriedEveryThreeSecondsUntilTheImageArrives) {
    auto delivery = std::make_shared<Delivery>();
    auto& loader = NewLoader();
    loader.Load(CachedImageLoader::Cache::Preview, "late", Url("img/late.png"), Into(delivery));
    Frames(30); // the first attempt meets a 404
    EXPECT_EQ(delivery->count, 0);
    EXPECT_FALSE(loader.hasImage());
    EXPECT_FALSE(fs::exists(PreviewFile("late")));
    root_.WriteInRoot("img/late.png", PngBytes(kBlue));
    // The watch tries again 3 s after it started: by frame 90, give or take the reply.
    ASSERT_TRUE(RunUntil([&] { return delivery->count > 0; }, 120));
    EXPECT_TRUE(Near(delivery->image->GetPixel(0, 0), kBlue));
    EXPECT_TRUE(fs::exists(PreviewFile("late")));
    Frames(200); // once delivered, later attempts deliver nothing more
    EXPECT_EQ(delivery->count, 1);
}

TEST_F(CachedImageLoaderTest, ListedIdentifierWhoseFileIsMissingKeepsFailingWithoutDownloading) {
    context_->previewCache = {"gone"};
    auto delivery = std::make_shared<Delivery>();
    NewLoader().Load(CachedImageLoader::Cache::Preview, "gone", Url("img/red.png"), Into(delivery));
    Frames(200);
    EXPECT_EQ(delivery->count, 0);
    EXPECT_FALSE(fs::exists(PreviewFile("gone")));
    // Once the clearing tick has rebuilt the list, the next attempt downloads it.
    Utils::ClearCacheImage();
    EXPECT_TRUE(context_->previewCache.empty());
    ASSERT_TRUE(RunUntil([&] { return delivery->count > 0; }, 120));
    EXPECT_FALSE(delivery->fromCache);
}

TEST_F(CachedImageLoaderTest, NothingIsDeliveredAfterStopOrDestructionOrToAnOldIdentifier) {
    struct Case {
        const char* name;
        std::function<void(CachedImageLoader&, engine::SceneObject&)> interrupt;
    };
    const Case cases[] = {
        {"routines stopped",
         [](CachedImageLoader&, engine::SceneObject&) { GameProcedure::Instance().StopAllRoutines(); }},
        {"item destroyed",
         [](CachedImageLoader&, engine::SceneObject& item) { engine::SceneObject::Destroy(&item); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(root_.path() / "img/late.png");
        auto delivery = std::make_shared<Delivery>();
        auto& loader = NewLoader();
        loader.Load(CachedImageLoader::Cache::Preview, "late", Url("img/late.png"), Into(delivery));
        Frames(30);
        c.interrupt(loader, *items_.back());
        root_.WriteInRoot("img/late.png", PngBytes(kBlue));
        Frames(200);
        EXPECT_EQ(delivery->count, 0);
    }

    // A reused item asked for another picture shows only the new one: the old picture's
    // reply, arriving first, is not delivered.
    auto delivery = std::make_shared<Delivery>();
    auto& loader = NewLoader();
    loader.Load(CachedImageLoader::Cache::Preview, "first", Url("img/red.png"), Into(delivery));
    loader.Load(CachedImageLoader::Cache::Preview, "second", Url("img/second.png"), Into(delivery));
    Frames(30);
    EXPECT_EQ(delivery->count, 0);
    EXPECT_FALSE(loader.hasImage());
    root_.WriteInRoot("img/second.png", PngBytes(kBlue));
    ASSERT_TRUE(RunUntil([&] { return delivery->count > 0; }, 120));
    EXPECT_TRUE(Near(delivery->image->GetPixel(0, 0), kBlue));
    EXPECT_EQ(loader.id(), "second");
}

TEST_F(CachedImageLoaderTest, ExceptionFromTheItemIsLoggedAndTheImageCountsAsMissing) {
    int calls = 0;
    auto& loader = NewLoader();
    loader.Load(CachedImageLoader::Cache::Preview, "p3", Url("img/red.png"), [&](const Image&, bool) {
        if (++calls == 1)
            throw std::runtime_error("no texture");
    });
    ASSERT_TRUE(RunUntil([&] { return calls == 1; }));
    EXPECT_FALSE(loader.hasImage());
    // The retry watch tries again; the file saved by the first attempt now serves it.
    context_->previewCache = GPCheck::PreviewCache();
    ASSERT_TRUE(RunUntil([&] { return loader.hasImage(); }, 150));
    EXPECT_EQ(calls, 2);
}

TEST_F(CachedImageLoaderTest, ACardFarOffScreenLetsItsPreviewGoAndGetsItBackOnItsWayIn) {
    ASSERT_TRUE(engine::Jpeg::Save(Image(20, 10, kGreen), PreviewFile("p1")));
    context_->previewCache = {"p1"};
    auto canvasObject = engine::SceneObject::Create("Canvas");
    items_.push_back(canvasObject);
    const auto& canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    auto card = engine::SceneObject::Create("Card", &canvasObject->transform());
    card->SetActive(false);
    auto& rect = engine::ui::RectTransform::Of(*card);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({400, 300});
    auto& image =
        engine::SceneObject::Create("Picture", &card->transform())->AddComponent<engine::ui::RawImage>();
    const engine::Color placeholder{0.9f, 0.8f, 0.7f, 1};
    image.SetColor(placeholder);
    auto& item = card->AddComponent<UIPreviewItem>();
    item.jigsawMaterial.uniqid = "p1";
    item.jigsawMaterial.icon = Url("img/red.png"); // never fetched: the picture is cached
    card->SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return image.texture() != nullptr; }));

    const float screen = canvas.targetHeight();
    const struct {
        float y; // the card's lower edge, from the screen's lower edge
        bool kept;
    } cases[] = {{screen / 2, true},   {-screen / 2, true}, {2 * screen, true},
                 {-3 * screen, false}, {4 * screen, false}, {-screen / 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        const auto before = image.texture();
        rect.SetAnchoredPosition({0, c.y});
        Frames(3);
        if (c.kept) {
            EXPECT_EQ(image.texture(), before) << "near the screen the texture stays";
            continue;
        }
        EXPECT_FALSE(image.texture()) << "let go far off screen";
        EXPECT_EQ(image.color().r, placeholder.r) << "shown as not loaded yet";
        // Back within a screen of the screen, the preview is made again from the cache.
        rect.SetAnchoredPosition({0, -screen / 2});
        ASSERT_TRUE(RunUntil([&] { return image.texture() != nullptr; }));
        EXPECT_EQ(image.texture()->width(), 20);
        EXPECT_EQ(image.color().r, 1.0f);
    }
}

namespace {

// The library's carousel on its real banner template, with the shifts a drag makes.
class ShiftedTitleView : public UITitleView {
public:
    using UISimpleLoopScrollView::MoveNext;
    using UISimpleLoopScrollView::MovePervious;
};

} // namespace

// Banners outside the centre slot hold their picture at half size. A banner arriving in
// the centre gets its full picture from the cache a few frames later and shows its half
// one until then, so a tap before that opens the dialog with the half picture and a tap
// after with the full one. A banner shifted in and out again before its full picture
// arrives keeps its half one.
TEST_F(CachedImageLoaderTest, CarouselBannersHoldHalfTheirPictureOutsideTheCentreSlot) {
    Views::RegisterTemplates();
    TopBanners banners;
    for (const std::string id : {"b0", "b1", "b2"}) {
        ASSERT_TRUE(
            engine::Jpeg::Save(Image(40, 20, kGreen), fs::path(Utils::tex_banner_path()) / (id + ".jpg")));
        context_->bannerCache.push_back(id);
        JigsawBanner& banner = banners.banner.emplace_back();
        banner.relation_id = id;
        banner.type = 1;
        banner.banner = Url("img/red.png"); // never fetched: the banner is cached
        Picture picture;
        picture.uniqid = id;
        context_->id2picture.insert_or_assign(id, picture);
    }
    auto object = engine::SceneObject::Create("Banners");
    items_.push_back(object);
    auto& view = object->AddComponent<ShiftedTitleView>();
    view.itemTemplate = HomeTemplate::kBannerItem;
    view.CreateTitleItem(banners);
    const auto banner = [&view](const std::string& id) -> UITitlePicture& {
        for (const auto& item : view.items())
            if (auto* picture = item->sceneObject().GetComponent<UITitlePicture>();
                picture && picture->jigsawBanner.relation_id == id)
                return *picture;
        throw std::runtime_error("no banner " + id);
    };
    using Size = std::pair<int, int>;
    const auto size = [&](const std::string& id) {
        const auto& texture = banner(id).image()->texture();
        return texture ? Size{texture->width(), texture->height()} : Size{0, 0};
    };
    const Size full{40, 20}, half{20, 10};
    bool blank = false;
    const auto settled = [&](const std::vector<std::pair<std::string, Size>>& expected) {
        bool all = true;
        for (const auto& [id, wanted] : expected) {
            blank = blank || size(id) == Size{0, 0};
            all = all && size(id) == wanted;
        }
        return all;
    };
    ASSERT_TRUE(RunUntil([&] { return settled({{"b0", half}, {"b1", full}, {"b2", half}}); }));
    ASSERT_TRUE(banner("b1").centre());

    view.MoveNext(); // b0 takes the centre slot
    ASSERT_TRUE(banner("b0").centre());
    banner("b0").SetOnClick();
    EXPECT_EQ(context_->texture, banner("b0").image()->texture()) << "a tap before the full picture";
    blank = false;
    ASSERT_TRUE(RunUntil([&] { return settled({{"b0", full}, {"b1", half}, {"b2", half}}); }, 10));
    EXPECT_FALSE(blank) << "a banner that had a picture never shows none";
    banner("b0").SetOnClick();
    EXPECT_EQ(context_->texture, banner("b0").image()->texture());
    EXPECT_EQ(context_->texture->width(), full.first) << "the dialog's picture, once loaded, is the full one";

    // b2 is in the centre for one frame (its full picture is not read yet), then back out.
    view.MoveNext();
    ASSERT_TRUE(banner("b2").centre());
    Frames(1);
    view.MovePervious();
    ASSERT_TRUE(banner("b0").centre());
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        EXPECT_EQ(size("b2"), half) << "frame " << frame << ": the full picture is not delivered any more";
    }
    EXPECT_TRUE(settled({{"b0", full}, {"b1", half}, {"b2", half}}));
    EXPECT_FALSE(blank);
}
