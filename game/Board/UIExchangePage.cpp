#include "Board/UIExchangePage.h"

#include "Board/GameAds.h"
#include "Board/JigsawCellInfo.h"
#include "Board/PictureFit.h"
#include "Board/PieceMaterials.h"
#include "Board/TextureScaler.h"
#include "Catalogue/Utils.h"
#include "Frame/EventMgr.h"
#include "Frame/GameProcedure.h"
#include "Frame/SceneMgr.h"
#include "Shared/Context.h"
#include "UI/UIManagement.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/image/Image.h"
#include "engine/image/Jpeg.h"
#include "engine/net/Http.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Routine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

namespace {

constexpr const char* kRootName = "Root";
constexpr const char* kCameraName = "Camera2";

std::string SizeText(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

std::shared_ptr<Context> CurrentContext() {
    return GameProcedure::Instance().GetCurrentProcedureContext();
}

// The piece picture's memory budget in bytes: the setting "atlas_budget_mib" (MiB), 256 when
// it is missing or not a positive number.
std::int64_t AtlasBudget() {
    constexpr std::int64_t kDefaultMiB = 256;
    const std::string text = engine::Settings::Get("atlas_budget_mib");
    std::int64_t mib = kDefaultMiB;
    if (!text.empty()) {
        char* end = nullptr;
        const long long value = std::strtoll(text.c_str(), &end, 10);
        if (end && *end == '\0' && value > 0 && value < (1LL << 20))
            mib = value;
        else
            engine::Log::Warning("cut: atlas_budget_mib is not a number of MiB; using " +
                                 std::to_string(kDefaultMiB));
    }
    return mib * 1024 * 1024;
}

// The budget counts 4 x W x H texels of this many bytes: the piece picture is W x H
// texels of 4 bytes (RGBA8).
constexpr int kAtlasBytesPerTexel = 1;

// The downloaded picture, decoded. A JPEG that the cut would shrink anyway is decoded
// already smaller by the decoder's own scaling (never below the size it is cut at).
std::optional<engine::Image> DecodePicture(std::span<const std::uint8_t> bytes) {
    const auto* device = engine::GraphicsDevice::Current();
    const auto size = device && engine::Jpeg::IsJpeg(bytes) ? engine::Jpeg::Size(bytes) : std::nullopt;
    if (!size)
        return engine::Image::Decode(bytes);
    const Int2 picture{size->first, size->second};
    const Int2 cut =
        UIExchangePage::CutSize(picture, device->maxTextureSize(), AtlasBudget(), kAtlasBytesPerTexel);
    if (cut == picture)
        return engine::Image::Decode(bytes);
    return engine::Jpeg::DecodeAtLeast(bytes, cut.x, cut.y);
}

// The decoded picture on the device: at whole cells of the current grid, uploaded
// straight from the decoded rows, when the cut will not shrink it; as it is otherwise
// (the cut shrinks it and then takes whole cells).
std::shared_ptr<engine::Texture> UploadPicture(const engine::Image& image) {
    const auto* device = engine::GraphicsDevice::Current();
    const auto current = CurrentContext();
    const Int2 size{image.width(), image.height()};
    if (!device || !current ||
        UIExchangePage::CutSize(size, device->maxTextureSize(), AtlasBudget(), kAtlasBytesPerTexel) != size)
        return engine::Texture::FromImage(image);
    const Int2 grid{current->piecesX, current->piecesY};
    const Int2 whole = UIExchangePage::WholeCells(size, grid),
               origin = UIExchangePage::WholeCellsOrigin(size, grid);
    auto texture = engine::Texture::FromImageRegion(image, origin.x, origin.y, whole.x, whole.y);
    return texture ? texture : engine::Texture::FromImage(image);
}

// The picture as it is cut: shrunk when it would not fit the device or the memory
// budget, then cropped around its centre to a whole number of cells each way, so that
// the cut's cells and the pieces' tiles follow the same cell size.
std::shared_ptr<engine::Texture> PictureForCut(std::shared_ptr<engine::Texture> picture, Int2 grid) {
    const auto* device = engine::GraphicsDevice::Current();
    if (!device)
        return picture;
    const Int2 size{picture->width(), picture->height()};
    const Int2 fitted =
        UIExchangePage::CutSize(size, device->maxTextureSize(), AtlasBudget(), kAtlasBytesPerTexel);
    if (fitted != size) {
        engine::Log::Info("cut: picture " + SizeText(size.x, size.y) + " scaled to " +
                          SizeText(fitted.x, fitted.y) + " to fit the texture size limit " +
                          std::to_string(device->maxTextureSize()) + " and the atlas budget");
        if (auto scaled = TextureScaler::Scale(picture, fitted.x, fitted.y))
            picture = std::move(scaled);
    }
    const Int2 whole = UIExchangePage::WholeCells({picture->width(), picture->height()}, grid);
    if (whole == Int2{picture->width(), picture->height()})
        return picture;
    engine::Log::Debug("cut: picture " + SizeText(picture->width(), picture->height()) + " cropped to " +
                       SizeText(whole.x, whole.y) + " (whole cells)");
    // Texture rows count from the bottom.
    const Int2 origin = UIExchangePage::WholeCellsOrigin({picture->width(), picture->height()}, grid);
    auto cropped = picture->Region(origin.x, picture->height() - whole.y - origin.y, whole.x, whole.y);
    return cropped ? cropped : picture;
}

// A side copied from the neighbour across it: same shape, the other of tab and blank.
void CopyAcross(JigsawCellJoint& joint, int side, const UIExchangePage::CellDraws& cellInfos, int neighbour,
                int neighbourSide) {
    const auto found = cellInfos.find(neighbour);
    const JigsawCellDraw* other = found == cellInfos.end() ? nullptr : found->second.get();
    if (!other || !other->Joints)
        return; // never reached in row order; a missing neighbour leaves the side flat
    joint.joints[static_cast<std::size_t>(side)] =
        other->Joints->joints[static_cast<std::size_t>(neighbourSide)];
    joint.inverts[static_cast<std::size_t>(side)] =
        !other->Joints->inverts[static_cast<std::size_t>(neighbourSide)];
}

// An inner side drawn afresh: the shape first, then whether this piece has the blank.
void DrawSide(JigsawCellJoint& joint, int side) {
    joint.joints[static_cast<std::size_t>(side)] = engine::Random::Range(1, 4);
    joint.inverts[static_cast<std::size_t>(side)] = engine::Random::Range(0, 2) == 1;
}

} // namespace

Int2 UIExchangePage::CutSize(Int2 picture, int maxTextureSize, std::int64_t atlasBudget,
                             int atlasBytesPerTexel) {
    const std::int64_t limit = std::max(maxTextureSize / 2, 1);
    std::int64_t w = std::max(picture.x, 1), h = std::max(picture.y, 1);
    if (w > limit) {
        h = h * limit / w;
        w = limit;
    }
    if (h > limit) {
        w = w * limit / h;
        h = limit;
    }
    // The piece picture: W x H texels of 4 bytes, counted as 4 x W x H texels of 1.
    const auto atlasBytes = [&](std::int64_t aw, std::int64_t ah) {
        return 4 * aw * ah * atlasBytesPerTexel;
    };
    if (atlasBudget > 0 && atlasBytesPerTexel > 0 && atlasBytes(w, h) > atlasBudget) {
        const double scale =
            std::sqrt(static_cast<double>(atlasBudget) / static_cast<double>(atlasBytes(w, h)));
        std::int64_t sw =
            std::max<std::int64_t>(static_cast<std::int64_t>(static_cast<double>(w) * scale), 1);
        std::int64_t sh = std::max<std::int64_t>(sw * h / w, 1);
        while (sw > 1 && atlasBytes(sw, sh) > atlasBudget) { // rounding can leave it a little over
            --sw;
            sh = std::max<std::int64_t>(sw * h / w, 1);
        }
        w = sw;
        h = sh;
    }
    return {static_cast<std::int32_t>(std::max<std::int64_t>(w, 1)),
            static_cast<std::int32_t>(std::max<std::int64_t>(h, 1))};
}

Int2 UIExchangePage::WholeCells(Int2 picture, Int2 grid) {
    const auto whole = [](int size, int cells) {
        return cells > 0 && size >= cells ? size / cells * cells : size;
    };
    return {whole(picture.x, grid.x), whole(picture.y, grid.y)};
}

Int2 UIExchangePage::WholeCellsOrigin(Int2 picture, Int2 grid) {
    const Int2 whole = WholeCells(picture, grid);
    return {(picture.x - whole.x) / 2, (picture.y - whole.y) / 2};
}

void UIExchangePage::Set(std::int32_t x, std::int32_t y, std::shared_ptr<engine::Texture> texture) {
    auto* cameraObject = engine::SceneObject::Find(kCameraName);
    auto* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    auto* root = engine::SceneObject::Find(kRootName);
    if (!texture || !camera || !root || x < 1 || y < 1) {
        engine::Log::Error("cut: needs a picture, a grid and the scene's Root and Camera2");
        return;
    }
    numberX = x;
    numberY = y;
    sourceTexture = PictureForCut(texture, {x, y});
    // The border pieces' tiles reach past the picture, where their masks are empty: the
    // picture's edge texels must not blend with the opposite edge.
    sourceTexture->SetWrap(engine::TextureWrap::Clamp);
    if (sourceTexture != texture)
        if (auto current = CurrentContext())
            current->texture = sourceTexture; // the board reads the picture's size from both
    drawCamera = camera->ref<engine::Camera>();
    cellGroupRoot = root->ref();
    Initialized();
}

void UIExchangePage::Initialized() {
    Prepare();
    CreateCellDraw();
    CellJoints();
    PlacementCellDraw();
    PlacementCamera();
}

void UIExchangePage::Prepare() {
    cellSize = {sourceTexture->width() / numberX, sourceTexture->height() / numberY};
    drawMaterial = PieceMaterials::DrawMaterial();
    auto& root = cellGroupRoot->transform();
    while (root.childCount() > 0)
        engine::SceneObject::DestroyImmediate(&root.GetChild(root.childCount() - 1).sceneObject());
}

void UIExchangePage::CreateCellDraw() {
    cellInfos.clear();
    const Int2 number{numberX, numberY};
    const Int2 textureSize{sourceTexture->width(), sourceTexture->height()};
    for (std::int32_t py = 0; py < numberY; ++py)
        for (std::int32_t px = 0; px < numberX; ++px) {
            auto piece = engine::Resources::Instantiate(PieceMaterials::kDraw, &cellGroupRoot->transform());
            auto* draw = piece ? piece->GetComponent<JigsawCellDraw>() : nullptr;
            if (!draw)
                continue;
            piece->transform().SetLocalScale({1, 1, 1});
            piece->transform().SetLocalRotation(0);
            draw->SetCell({{px, py}, number, cellSize, textureSize});
            cellInfos[px + py * numberX] = draw->ref<JigsawCellDraw>();
        }
}

void UIExchangePage::CellJoints() {
    for (std::int32_t py = 0; py < numberY; ++py)
        for (std::int32_t px = 0; px < numberX; ++px) {
            const auto found = cellInfos.find(px + py * numberX);
            JigsawCellDraw* draw = found == cellInfos.end() ? nullptr : found->second.get();
            if (!draw)
                continue;
            draw->SetJoints(CreateJoints(px, py, cellInfos, numberX, numberY));
            draw->UpdataJoints();
        }
}

JigsawCellJoint UIExchangePage::CreateJoints(std::int32_t posX, std::int32_t posY, const CellDraws& cellInfos,
                                             std::int32_t numberX, std::int32_t numberY) {
    JigsawCellJoint joint; // every side flat with its flag false until decided
    if (posY > 0)
        CopyAcross(joint, JigsawCellJoint::kTop, cellInfos, posX + numberX * (posY - 1),
                   JigsawCellJoint::kBottom);
    if (posX != numberX - 1)
        DrawSide(joint, JigsawCellJoint::kRight);
    if (posY != numberY - 1)
        DrawSide(joint, JigsawCellJoint::kBottom);
    if (posX > 0)
        CopyAcross(joint, JigsawCellJoint::kLeft, cellInfos, posX - 1 + posY * numberX,
                   JigsawCellJoint::kRight);
    return joint;
}

void UIExchangePage::PlacementCellDraw() {
    const auto c = static_cast<float>(std::trunc(drawCamera->transform().localPosition().x));
    const float cw = static_cast<float>(cellSize.x), ch = static_cast<float>(cellSize.y);
    for (const auto& [index, ref] : cellInfos) {
        JigsawCellDraw* draw = ref.get();
        if (!draw)
            continue;
        const auto px = static_cast<float>(draw->Info.pos.x), py = static_cast<float>(draw->Info.pos.y);
        const float x = c + px * cw - 0.5f * cw * static_cast<float>(numberX - 1);
        const float y = 0.5f * ch * static_cast<float>(numberY - 1) - py * ch;
        draw->transform().SetLocalPosition({x, y, 0});
    }
}

void UIExchangePage::PlacementCamera() {
    const int w = sourceTexture->width(), h = sourceTexture->height();
    engine::Camera& camera = *drawCamera;
    camera.SetOrthographicSize(0.5f * static_cast<float>(h));
    // Every texel is written once, by its cell's draw piece (the picture is a whole number
    // of cells, so the cells cover the target exactly): nothing to clear.
    camera.SetClearFlags(engine::CameraClearFlags::Nothing);
    auto current = CurrentContext();
    // The last cut's target is drawn into again when it has this cut's size and layout;
    // otherwise it is let go before the new one exists, so two are never held at once.
    std::shared_ptr<engine::RenderTarget>& last = KeptTarget();
    static unsigned lastGeneration = 0;
    const unsigned generation = engine::GraphicsDevice::CurrentGeneration();
    const bool reusable = last && lastGeneration == generation && last->width() == w && last->height() == h;
    if (current) {
        current->destinationTexture.reset();
        current->blankTexture.reset();
    }
    destinationTexture.reset();
    blankTexture.reset();
    if (!reusable)
        last.reset();
    if (!last && engine::GraphicsDevice::Current()) {
        last = engine::RenderTarget::Create(w, h, engine::TextureFormat::RGBA8);
        lastGeneration = generation;
    }
    if (!last)
        return;
    // One piece picture serves the pieces, their shadows and split-screen play's outline
    // pieces. The draw pieces copy the picture's colours texel for texel.
    last->texture()->SetWrap(engine::TextureWrap::Clamp);
    SetDrawPicture(sourceTexture);
    camera.SetTargetTexture(last);
    engine::Renderer::Render(camera);
    camera.SetTargetTexture(nullptr);
    SetDrawPicture(nullptr);
    destinationTexture = last->texture();
    blankTexture = destinationTexture;

    if (!current) {
        engine::Log::Error("cut: no context to hand the piece picture to");
        return;
    }
    current->destinationTexture = destinationTexture;
    current->blankTexture = blankTexture;
    current->sourceTexture = sourceTexture;
}

void UIExchangePage::SetDrawPicture(const std::shared_ptr<engine::Texture>& picture) {
    for (const auto& [index, ref] : cellInfos)
        if (JigsawCellDraw* draw = ref.get(); draw && draw->meshRenderer && draw->meshRenderer->material())
            draw->meshRenderer->material()->SetMainTexture(picture);
}

std::shared_ptr<engine::RenderTarget>& UIExchangePage::KeptTarget() {
    static std::shared_ptr<engine::RenderTarget> kept;
    return kept;
}

void UIExchangePage::ReleaseLastCut(Context& context) {
    KeptTarget().reset();
    // The chosen picture's preview, once the player has picked the next one, stays.
    if (context.texture == context.sourceTexture)
        context.texture.reset();
    context.sourceTexture.reset();
    context.destinationTexture.reset();
    context.blankTexture.reset();
    PieceMaterials::Release();
    engine::Shader::ReleaseUnused();
}

// ---- the page ------------------------------------------------------------------------

void UIExchangePage::Show(std::shared_ptr<Context> shared) {
    UIBase::Show(std::move(shared));
    RegisterEvent(EVENT_ID::NOT_NETWORK, std::function<void()>([page = ref<UIExchangePage>()] {
                      if (UIExchangePage* self = page.get())
                          self->LinkFail();
                  }));
    asyncOperation = SceneMgr::LoadScene(SCENE_ID::GAME, [](engine::SceneLoad&) {
        GameProcedure::Instance().ChangedProcedure(GP_TYPE::GAME);
    });
    if (const auto game = CurrentContext()) {
        ShowPreview(game->texture);
        if (auto* name = title.get())
            name->SetText(game->picture.name.empty() ? std::string("Your puzzle") : game->picture.name);
        if (auto* line = details.get())
            line->SetText(std::to_string(game->piecesX * game->piecesY) + " pieces" +
                          (game->isRotation ? "  \xC2\xB7  rotation" : ""));
    }
    LinkFail();
    GameAds::Request(GameAds::GameStart);
}

void UIExchangePage::ShowPreview(std::shared_ptr<engine::Texture> picture) {
    if (auto* view = preview.get())
        view->SetTexture(picture);
    PictureFit::FitFrame(preview.get(), previewFrame.get(), kPreviewMax, kPreviewInset);
    // No empty frame while there is nothing to show yet.
    if (auto* frame = previewFrame.get())
        frame->SetActive(picture != nullptr);
}

void UIExchangePage::LinkFail() {
    auto shared = GameProcedure::Instance().GetCurrentProcedureContext();
    if (!shared)
        return;
    if (auto* panel = failure.get())
        panel->SetActive(false);
    if (auto* track = bar.get())
        track->SetActive(true);
    progress = shownProgress = 0;
    GameProcedure::Instance().StartRoutine(LoadImage2(ref<UIExchangePage>(), shared->picture.image2));
}

void UIExchangePage::ShowFailure(bool cannotOpen) {
    if (auto* track = bar.get())
        track->SetActive(false);
    if (auto* panel = failure.get())
        panel->SetActive(true);
    if (auto* text = failureTitle.get())
        text->SetText(cannotOpen ? kCannotOpen : kCannotDownload);
    if (auto* text = failureText.get())
        text->SetText(cannotOpen ? "Its file is damaged or is not a picture. Pick another one."
                                 : "Check your connection and try again.");
    if (auto* retry = retryButton.get())
        retry->SetActive(!cannotOpen);
}

void UIExchangePage::GoHome() {
    if (!asyncOperation)
        return; // already on the way
    SceneMgr::CancelScene(asyncOperation);
    asyncOperation.reset();
    SceneMgr::AutoLoadScene(SCENE_ID::HOME, [](engine::SceneLoad&) {
        GameProcedure::Instance().ChangedProcedure(GP_TYPE::HOME);
    });
}

void UIExchangePage::OnUpdate() {
    // The bar eases towards the work's progress and never runs ahead of it.
    const float step = std::min(1.0f, engine::Time::deltaTime() * 8.0f);
    shownProgress =
        std::min(progress, shownProgress + std::max(progress - shownProgress, 0.0f) * step + 0.002f);
    if (auto* a = animator.get())
        a->Play("loadingEnd", 0, shownProgress);
}

namespace {

void SetProgress(const engine::Ref<UIExchangePage>& page, float value) {
    if (UIExchangePage* self = page.get())
        self->progress = std::max(self->progress, value);
}

void Fail(const engine::Ref<UIExchangePage>& page, bool cannotOpen) {
    if (UIExchangePage* self = page.get())
        self->ShowFailure(cannotOpen);
}

} // namespace

engine::Routine UIExchangePage::LoadImage2(engine::Ref<UIExchangePage> page, std::string url) {
    // The download starts at once and the bar moves with it; the page stays up for a
    // moment at least, so that it never flickers past.
    const double shownAt = engine::Time::time();
    auto request = engine::Http::Get(url, Utils::RequestOptions(Utils::Reply::Picture));
    while (!request->isDone()) {
        SetProgress(page, kDownloadShare * request->progress());
        co_await engine::NextFrame{};
    }
    if (!request->succeeded()) {
        engine::Log::Error("picture download failed: " + request->error());
        Fail(page, false);
        co_return;
    }
    SetProgress(page, kDownloadShare);
    // A download that is not a picture cannot be cut: the player hears so, not that the
    // network is missing.
    const auto& body = request->body();
    auto image = DecodePicture(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    request.reset();
    if (!image) {
        engine::Log::Error("the downloaded picture cannot be decoded: " + url);
        Fail(page, true);
        co_await engine::WaitSeconds{kCannotOpenSeconds};
        if (UIExchangePage* self = page.get())
            self->GoHome();
        co_return;
    }
    // On the device now, already cut to whole cells when it needs no shrinking (so the
    // cut makes no copy of it), and the decoded pixels go at once.
    auto texture = UploadPicture(*image);
    image.reset();
    SetProgress(page, kDecodedProgress);
    if (UIExchangePage* self = page.get(); self && self->preview && !self->preview->texture())
        self->ShowPreview(texture);
    co_await engine::NextFrame{};
    // A same-size re-sample would give the very same pixels: the upload serves as it is.
    if (!texture)
        engine::Log::Debug("图片格式不对");
    SetProgress(page, kScaledProgress);
    co_await engine::NextFrame{};

    auto shared = GameProcedure::Instance().GetCurrentProcedureContext();
    if (!shared || !texture)
        co_return;
    shared->texture = texture;

    UIExchangePage* self = page.get();
    if (!self)
        co_return; // the transition ended while the picture was on its way
    self->Set(shared->piecesX, shared->piecesY, texture);
    texture.reset();
    SetProgress(page, 1.0f);
    co_await engine::WaitSeconds{kFullSeconds};
    while (engine::Time::time() - shownAt < kLeastSeconds)
        co_await engine::NextFrame{};

    if (UIExchangePage* still = page.get())
        SceneMgr::EnterScene(still->asyncOperation);
}
