#include "Views/GameScene.h"

#include "Storage/Local.h"
#include "Views/TableclothPatterns.h"

#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/QuadRenderer.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr engine::Color kClearColor{0.16f, 0.18f, 0.22f, 1};
constexpr engine::Color kBoardColor{0.24f, 0.26f, 0.31f, 1};
constexpr engine::Color kIllustrationTint{1, 1, 1, 0.35f};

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

    auto root = engine::SceneObject::Create("Root");
    auto& backdrop = AddQuad("Backdrop", root->transform(), kBackdropDepth, engine::Color{1, 1, 1, 1});
    backdrop.material()->SetMainTexture(TableclothPatterns::Texture(Local::tablecloth()));
    backdrop.sceneObject().AddComponent<engine::BoxCollider>();
    AddQuad("Background", root->transform(), kBackgroundDepth, kBoardColor)
        .sceneObject()
        .AddComponent<engine::BoxCollider>();
    // Hidden until the player asks for the reference picture.
    AddQuad("Illustration", root->transform(), kIllustrationDepth, kIllustrationTint)
        .sceneObject()
        .SetActive(false);
    engine::SceneObject::Create("Cells", &root->transform());
    engine::SceneObject::Create("CellsEdges", &root->transform());
}
