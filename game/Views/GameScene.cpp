#include "Views/GameScene.h"

#include "Board/RaisedCamera.h"
#include "Storage/Local.h"
#include "Views/TableclothPatterns.h"

#include "engine/image/Image.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace {

constexpr engine::Color kClearColor{0.16f, 0.18f, 0.22f, 1};
constexpr engine::Color kBoardColor = BoardScene::kBoardColor;
constexpr engine::Color kIllustrationTint{1, 1, 1, 0.35f};

// The finishing sweep's band of light: clear at both ends, brightest in the middle.
std::shared_ptr<engine::Texture> SweepTexture() {
    if (!engine::GraphicsDevice::Current())
        return nullptr;
    constexpr int kSize = 64;
    engine::Image image(kSize, 1);
    for (int x = 0; x < kSize; ++x) {
        const float d = (static_cast<float>(x) + 0.5f - kSize / 2.0f) / 9.0f;
        image.SetPixel(x, 0, {255, 250, 235, static_cast<std::uint8_t>(150.0f * std::exp(-d * d))});
    }
    auto texture = engine::Texture::FromImage(image);
    texture->SetWrap(engine::TextureWrap::Clamp);
    return texture;
}

engine::QuadRenderer& AddQuad(const char* name, engine::Transform& parent, float depth, engine::Color color) {
    auto object = engine::SceneObject::Create(name, &parent);
    object->transform().SetLocalPosition({0, 0, depth});
    auto& quad = object->AddComponent<engine::QuadRenderer>(engine::Material::Create("Quad"));
    quad.material()->SetColor(color);
    // Opaque quads are written without blending: they cover most of the screen every
    // frame, and a blended write costs a read of what is under it.
    if (color.a >= 1)
        quad.material()->SetBlend(engine::BlendMode::Replace);
    return quad;
}

} // namespace

void GameScene::Build() {
    auto cameraObject = engine::SceneObject::Create(kCamera);
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.SetBackgroundColor(kClearColor);
    // What the player holds, and a hint's flying piece, are drawn over the page.
    RaisedCamera::AddTo(camera);

    auto root = engine::SceneObject::Create("Root");
    auto& backdrop = AddQuad("Backdrop", root->transform(), kBackdropDepth, engine::Color{1, 1, 1, 1});
    const auto cloth = TableclothPatterns::Texture(Local::tablecloth());
    backdrop.material()->SetMainTexture(cloth);
    backdrop.sceneObject().AddComponent<engine::BoxCollider>();
    // The picture's place: the same cloth a shade darker, framed, with the picture's
    // ghost (given by the board set-up).
    auto& area = AddQuad("Background", root->transform(), kBackgroundDepth, kBoardColor);
    area.SetMaterial(engine::Material::Create(BoardScene::kBoardShader));
    if (auto* board = area.material().get()) {
        board->SetBlend(engine::BlendMode::Replace);
        board->SetTexture(BoardScene::kClothProperty, cloth);
        board->SetColor(BoardScene::kBoardShade);
        board->SetFloat(BoardScene::kGhostProperty, BoardScene::kGhostShare);
        board->SetFloat(BoardScene::kFrameProperty, 1);
    }
    area.sceneObject().AddComponent<engine::BoxCollider>();
    // Hidden until the player asks for the reference picture; the piece picture's alpha
    // holds the pieces' shapes, so it is see-through by its tint alone.
    auto& illustration = AddQuad("Illustration", root->transform(), kIllustrationDepth, kIllustrationTint);
    illustration.SetMaterial(engine::Material::Create(BoardScene::kPictureShader));
    if (auto* material = illustration.material().get())
        material->SetColor(kIllustrationTint);
    illustration.sceneObject().SetActive(false);
    // Over the placed pieces (z -1), under anything loose.
    auto& sweep = AddQuad("Sweep", root->transform(), -2, engine::Color{1, 1, 1, 1});
    sweep.material()->SetMainTexture(SweepTexture());
    sweep.material()->SetMainTextureScale({0.5f, 1});
    sweep.material()->SetBlend(engine::BlendMode::Alpha);
    sweep.sceneObject().SetActive(false);
    engine::SceneObject::Create("Cells", &root->transform());
    engine::SceneObject::Create("CellsEdges", &root->transform());
}
