#include "Board/UIExchangePage.h"

#include "Board/GameAds.h"
#include "Board/JigsawCellInfo.h"
#include "Board/PieceMaterials.h"
#include "Board/TextureScaler.h"
#include "Frame/EventMgr.h"
#include "Frame/GameProcedure.h"
#include "Frame/SceneMgr.h"
#include "Shared/Context.h"
#include "UI/UIManagement.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/image/Image.h"
#include "engine/net/Http.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Routine.h"

#include <algorithm>
#include <cmath>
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

// The picture at the size it can be cut at on this device (itself when it fits).
std::shared_ptr<engine::Texture> FitToDevice(std::shared_ptr<engine::Texture> picture) {
    const auto* device = engine::GraphicsDevice::Current();
    if (!device)
        return picture;
    const Int2 size{picture->width(), picture->height()};
    const Int2 fitted = UIExchangePage::CutSize(size, device->maxTextureSize());
    if (fitted == size)
        return picture;
    engine::Log::Info("cut: picture " + SizeText(size.x, size.y) + " scaled to " +
                      SizeText(fitted.x, fitted.y) + " to fit the texture size limit " +
                      std::to_string(device->maxTextureSize()));
    return TextureScaler::Scale(picture, fitted.x, fitted.y);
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

Int2 UIExchangePage::CutSize(Int2 picture, int maxTextureSize) {
    const std::int64_t limit = std::max(maxTextureSize / 2, 1);
    std::int64_t w = picture.x, h = picture.y;
    if (w > limit) {
        h = h * limit / w;
        w = limit;
    }
    if (h > limit) {
        w = w * limit / h;
        h = limit;
    }
    return {static_cast<std::int32_t>(std::max<std::int64_t>(w, 1)),
            static_cast<std::int32_t>(std::max<std::int64_t>(h, 1))};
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
    sourceTexture = FitToDevice(texture);
    // The windows of the top rows reach below v = 0 and rely on the picture repeating.
    sourceTexture->SetWrap(engine::TextureWrap::Repeat);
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
    if (drawMaterial)
        drawMaterial->SetMainTexture(sourceTexture);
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
    const auto c = static_cast<std::int32_t>(std::trunc(drawCamera->transform().localPosition().x));
    const std::int32_t cw = cellSize.x, ch = cellSize.y;
    for (const auto& [index, ref] : cellInfos) {
        JigsawCellDraw* draw = ref.get();
        if (!draw)
            continue;
        const std::int32_t px = draw->Info.pos.x, py = draw->Info.pos.y;
        const std::int32_t x = c + 2 * px * cw - cw * (numberX - 1);
        const std::int32_t y = ch * (numberY - 1) - 2 * py * ch;
        draw->transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
    }
}

void UIExchangePage::PlacementCamera() {
    const int w = sourceTexture->width(), h = sourceTexture->height();
    engine::Camera& camera = *drawCamera;
    camera.SetOrthographicSize(static_cast<float>(h));
    // The last game's atlases are replaced now; let them go before the new ones exist, so
    // the two pairs are never held at once.
    auto current = CurrentContext();
    if (current) {
        current->destinationTexture.reset();
        current->blankTexture.reset();
    }
    destinationTexture.reset();
    blankTexture.reset();

    destinationTexture = CaptureTexture2D(camera, 2 * w, 2 * h, engine::TextureFormat::RGBA8);
    for (const auto& [index, ref] : cellInfos)
        if (JigsawCellDraw* draw = ref.get(); draw && draw->meshRenderer && draw->meshRenderer->material())
            draw->meshRenderer->material()->SetMainTexture(nullptr);
    blankTexture = CaptureTexture2D(camera, 2 * w, 2 * h, engine::TextureFormat::RGBA16F);

    if (!current) {
        engine::Log::Error("cut: no context to hand the atlases to");
        return;
    }
    current->destinationTexture = destinationTexture;
    current->blankTexture = blankTexture;
    current->sourceTexture = sourceTexture;
}

std::shared_ptr<engine::Texture> UIExchangePage::CaptureTexture2D(engine::Camera& camera, int pixelWidth,
                                                                  int pixelHeight,
                                                                  engine::TextureFormat format) {
    auto* device = engine::GraphicsDevice::Current();
    if (!device)
        return nullptr;
    // The render target's own texture is the result: no copy and no trip through the
    // CPU. A float target is drawn directly where the device can; otherwise the frame is
    // drawn at 8 bits and copied into the float texture on the graphics side.
    const bool direct = format == engine::TextureFormat::RGBA8 || device->supportsFloatTargets();
    auto target =
        engine::RenderTarget::Create(pixelWidth, pixelHeight, direct ? format : engine::TextureFormat::RGBA8);
    camera.SetTargetTexture(target);
    engine::Renderer::Render(camera);
    camera.SetTargetTexture(nullptr);
    return direct ? target->texture() : target->CopyToNewTexture(format);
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
    LinkFail();
    GameAds::Request(GameAds::GameStart);
}

void UIExchangePage::LinkFail() {
    auto shared = GameProcedure::Instance().GetCurrentProcedureContext();
    if (!shared)
        return;
    GameProcedure::Instance().StartRoutine(LoadImage2(ref<UIExchangePage>(), shared->picture.image2));
}

namespace {

void ShowNoNetwork() {
    UIManagement::Instance().Show(DIALOG_TYPE::NOT_NETWORK, DIALOG_LAYER_TYPE::POP_UP,
                                  DIALOG_SHOW_TYPE::HIDE_PREVIOUS, DIALOG_FROM_TYPE::NONE);
}

void PlayAnimation(const engine::Ref<UIExchangePage>& page, const char* state, float normalizedTime = -1) {
    UIExchangePage* self = page.get();
    engine::Animator* animator = self ? self->animator.get() : nullptr;
    if (!animator)
        return;
    if (normalizedTime < 0)
        animator->Play(state);
    else
        animator->Play(state, 0, normalizedTime);
}

} // namespace

engine::Routine UIExchangePage::LoadImage2(engine::Ref<UIExchangePage> page, std::string url) {
    PlayAnimation(page, "loading");
    co_await engine::WaitSeconds{2.0f};

    auto request = engine::Http::Get(url);
    while (!request->isDone()) {
        PlayAnimation(page, "loadingEnd", request->progress());
        co_await engine::NextFrame{};
    }
    if (!request->succeeded()) {
        engine::Log::Error("picture download failed: " + request->error());
        ShowNoNetwork();
        co_return;
    }
    // A download that is not a picture is a failed download, not something to cut.
    const auto& body = request->body();
    auto image = engine::Image::Decode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    request.reset();
    if (!image) {
        engine::Log::Error("the downloaded picture cannot be decoded: " + url);
        ShowNoNetwork();
        co_return;
    }
    auto texture = engine::Texture::FromImage(*image);
    image.reset();

    co_await engine::WaitSeconds{0.2f};
    if (auto resampled =
            texture ? TextureScaler::Scale(texture, texture->width(), texture->height()) : nullptr)
        texture = resampled;
    else
        engine::Log::Debug("图片格式不对");
    co_await engine::WaitSeconds{0.2f};

    auto shared = GameProcedure::Instance().GetCurrentProcedureContext();
    if (!shared || !texture)
        co_return;
    shared->texture = texture;
    co_await engine::WaitSeconds{1.0f};

    UIExchangePage* self = page.get();
    if (!self)
        co_return; // the transition ended while the picture was on its way
    self->Set(shared->piecesX, shared->piecesY, texture);
    texture.reset();
    PlayAnimation(page, "loadingEnd", 1.0f);
    co_await engine::WaitSeconds{1.0f};

    if (UIExchangePage* still = page.get())
        SceneMgr::EnterScene(still->asyncOperation);
}
