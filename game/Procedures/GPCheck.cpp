/*
 * Prepares the game while the loading page is shown: it starts the timers, creates the cache
 * folders, loads the home scene held back, then requests banners and groups one after the other.
 * The replies become the shared Context, and only then is the scene let in, whose completion
 * changes to HOME. A failure at either request shows the NOT_NETWORK dialog, and the event of that
 * name starts the requests again on the same held scene. The routines run on GameProcedure and
 * hold this object weakly, so they stop advancing it once it is gone.
 */
#include "Procedures/GPCheck.h"

#include "Catalogue/CachedImageLoader.h"
#include "Catalogue/CatalogueDecoder.h"
#include "Catalogue/ServerProtocol.h"
#include "Catalogue/Utils.h"
#include "Frame/EventMgr.h"
#include "Frame/GameProcedure.h"
#include "Frame/SceneMgr.h"
#include "Frame/ThreadMgr.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "UI/UIManagement.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/WaitForRequest.h"

#include <exception>
#include <filesystem>

namespace {

// A held scene reports this once it has loaded and waits only for its activation.
constexpr float kSceneReady = 0.9f;

// A number is stale from two days behind: with totalDays 10, 8 is stale and 9 is not. The wider
// type keeps the subtraction from overflowing for a very small totalDays.
bool IsStale(int number, int totalDays) {
    return static_cast<long long>(number) <= static_cast<long long>(totalDays) - 2;
}

} // namespace

void GPCheck::OnEnter() {
    // This order is required: ClearCacheImage only logs an error while the day timer does not
    // exist.
    ThreadMgr::Instance().TomorrowTimer();
    ThreadMgr::Instance().ClearCacheImage(Utils::ClearCacheImage);
    UIManagement::Instance().Show(DIALOG_TYPE::LOADING, DIALOG_LAYER_TYPE::FIXED,
                                  DIALOG_SHOW_TYPE::HIDE_PREVIOUS, DIALOG_FROM_TYPE::NONE);
    // The handler must not keep the procedure alive once it has been replaced.
    std::weak_ptr<GPCheck> self = weak_from_this();
    EventMgr::Instance().Rsgister(EVENT_ID::NOT_NETWORK, std::function<void()>([self] {
                                      if (auto check = self.lock())
                                          check->Link();
                                  }));
    GameProcedure::Instance().StartRoutine(WaitForHomeScene(self));
}

void GPCheck::OnExit() {
    // The bus keeps the first handler of a shape, so one left here would make it ignore the
    // registration of a later GPCheck. This removes the handlers of every owner under the
    // identifier.
    EventMgr::Instance().UnRsgister(EVENT_ID::NOT_NETWORK);
    UIManagement::Instance().UnLoad(DIALOG_LAYER_TYPE::FIXED);
    UIManagement::Instance().UnLoad(DIALOG_LAYER_TYPE::POP_UP);
}

// Both the first attempt and each retry start here, from the banners, so a failed groups request
// also fetches the banners anew.
void GPCheck::Link() {
    GameProcedure::Instance().StartRoutine(
        ServerBanner(weak_from_this(), Utils::banner_url(), Utils::cipherRelease()));
}

// Takes a weak pointer rather than using this, since the routine is suspended across frames and
// may outlive the procedure.
engine::Routine GPCheck::WaitForHomeScene(std::weak_ptr<GPCheck> check) {
    CheckFolder();
    auto operation = SceneMgr::LoadScene(SCENE_ID::HOME, [](engine::SceneLoad&) {
        GameProcedure::Instance().ChangedProcedure(GP_TYPE::HOME);
    });
    if (auto self = check.lock())
        self->homeSceneLoad = operation;
    // The requests start only once the scene is ready, so however fast the catalogue
    // arrives the scene cannot appear before the context exists.
    float progress = 0;
    // Progress is read before the wait, so at least one frame passes even if the scene is ready at
    // once.
    do {
        progress = operation->progress();
        co_await engine::EndOfFrame{};
    } while (progress < kSceneReady);
    if (auto self = check.lock())
        self->Link();
}

// The strings are taken by value because they must survive the suspension below.
engine::Routine GPCheck::ServerBanner(std::weak_ptr<GPCheck> check, std::string url, std::string postData) {
    auto request = engine::Http::Post(url, "data", postData, Utils::RequestOptions(Utils::Reply::Catalogue));
    co_await engine::WaitForRequest(request);
    // A reply that arrives after the procedure is gone is dropped without showing a dialog.
    if (check.expired())
        co_return;
    if (!request->succeeded()) {
        engine::Log::Debug("banners request failed: " + request->error());
        ShowNotNetwork();
        co_return;
    }
    std::string error;
    auto banners = CatalogueDecoder::DecodeBanners(request->body(), error);
    // The decoded banners are all that is needed from here on, so the request is let go before the
    // next one starts.
    request.reset();
    if (!banners) {
        engine::Log::Error("拿不到数据1");
        engine::Log::Debug("banners reply: " + error);
        ShowNotNetwork();
        co_return;
    }
    GameProcedure::Instance().StartRoutine(
        ServerData(std::move(check), Utils::data_url(), std::move(postData), std::move(*banners)));
}

engine::Routine GPCheck::ServerData(std::weak_ptr<GPCheck> check, std::string url, std::string postData,
                                    TopBanners banners) {
    auto request = engine::Http::Post(url, "data", postData, Utils::RequestOptions(Utils::Reply::Catalogue));
    co_await engine::WaitForRequest(request);
    // Locked until the routine ends, so the procedure cannot vanish between receiving the context
    // and entering the scene.
    auto self = check.lock();
    if (!self)
        co_return;
    if (!request->succeeded()) {
        engine::Log::Debug("groups request failed: " + request->error());
        ShowNotNetwork();
        co_return;
    }
    std::string error;
    auto model = CatalogueDecoder::DecodeGroups(request->body(), error);
    request.reset();
    std::shared_ptr<Context> context;
    if (model) {
        // An exception while building leaves context null and so takes the same path as an
        // undecodable reply.
        try {
            context = BuildContext(std::move(banners), *model);
        } catch (const std::exception& failure) {
            error = failure.what();
        }
    }
    if (!context) {
        engine::Log::Debug("groups reply: " + error);
        ShowNotNetwork();
        co_return;
    }
    // The context must be set before the scene is entered: the change to HOME passes on whatever
    // the current procedure holds at that moment.
    self->SetContext(std::move(context));
    SceneMgr::EnterScene(self->homeSceneLoad);
}

// Works on a fresh Context that nobody else sees until it is returned, so an exception part way
// leaves no half-filled one behind.
std::shared_ptr<Context> GPCheck::BuildContext(TopBanners banners, const JigsawModel& model) {
    auto context = std::make_shared<Context>();
    context->topBanners = std::move(banners);
    context->previewCache = PreviewCache();
    context->bannerCache = BannerCache();
    context->oldCache = OldCache(model);
    ServerProtocol::AnalyzeData(model, context->id2group, context->id2picture, context->id2suitgroup,
                                context->id2suit, context->group2Pictures);
    return context;
}

void GPCheck::ShowNotNetwork() {
    UIManagement::Instance().Show(DIALOG_TYPE::NOT_NETWORK, DIALOG_LAYER_TYPE::POP_UP,
                                  DIALOG_SHOW_TYPE::HIDE_PREVIOUS, DIALOG_FROM_TYPE::NONE);
}

void GPCheck::CheckFolder() {
    for (const std::filesystem::path& folder :
         {CachedImageLoader::TexturesFolder(), std::filesystem::path(Utils::tex_preview_path()),
          std::filesystem::path(Utils::tex_banner_path())}) {
        // With an error code the call does not throw, so a folder that fails is logged and the
        // others are still tried.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            engine::Log::Error("cannot create " + folder.string() + ": " + error.message());
    }
    CachedImageLoader::RemovePartials();
}

std::vector<std::string> GPCheck::PreviewCache() {
    return Utils::ListCachedIds(Utils::tex_preview_path());
}

std::vector<std::string> GPCheck::BannerCache() {
    return Utils::ListCachedIds(Utils::tex_banner_path());
}

std::vector<std::string> GPCheck::OldCache(const JigsawModel& model) {
    return OldCache(model, Local::total_days());
}

// Collects the ids of stale pictures, sets and set members. Each is judged by its own number, so a
// set can be listed without its members or the reverse. Ids are not made unique: one that occurs
// twice in the model is listed twice.
std::vector<std::string> GPCheck::OldCache(const JigsawModel& model, int totalDays) {
    std::vector<std::string> stale;
    for (const JigsawGroup& group : model.group) {
        for (const JigsawMaterial& material : group.material)
            if (IsStale(material.number, totalDays))
                stale.push_back(material.uniqid);
        for (const JigsawMaterial& set : group.material)
            if (set.is_suit)
                for (const JigsawMaterial& member : set.suit)
                    if (IsStale(member.number, totalDays))
                        stale.push_back(member.uniqid);
    }
    return stale;
}
