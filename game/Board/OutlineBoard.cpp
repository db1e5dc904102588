#include "Board/OutlineBoard.h"

#include "Board/BoardScene.h"
#include "Board/JigsawCell.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <vector>

namespace {

void SetLayerDeep(engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (std::size_t i = 0; i < object.transform().childCount(); ++i)
        SetLayerDeep(object.transform().GetChild(i).sceneObject(), layer);
}

// The quad that shows the baked area: a child of the area, so it takes the area's place
// and size, with a plain textured material (a single read and nothing else, which a
// software rasteriser draws on its fast path), made at the first bake.
engine::QuadRenderer& BakedQuad(engine::SceneObject& boardArea) {
    if (engine::Transform* found = boardArea.transform().Find(BoardScene::kBakedArea))
        if (auto* quad = found->sceneObject().GetComponent<engine::QuadRenderer>())
            return *quad;
    auto object = engine::SceneObject::Create(BoardScene::kBakedArea, &boardArea.transform());
    auto& quad = object->AddComponent<engine::QuadRenderer>(engine::Material::Create("Quad"));
    quad.material()->SetBlend(engine::BlendMode::Replace);
    return quad;
}

} // namespace

void OutlineBoard::Bake(engine::SceneObject& boardArea,
                        const std::map<int, engine::Ref<JigsawCell>>& outlines) {
    auto* area = boardArea.GetComponent<engine::QuadRenderer>();
    const engine::Vec3 size = boardArea.transform().localScale();
    const int width = static_cast<int>(std::lround(size.x)), height = static_cast<int>(std::lround(size.y));
    if (!area || !area->material() || width <= 0 || height <= 0)
        return;
    // The area itself goes under the outlines as it shows unbaked (cloth, ghost and
    // frame, the frame's widths counted in board units here).
    engine::QuadRenderer& baked = BakedQuad(boardArea);
    baked.sceneObject().SetActive(false);
    area->SetEnabled(true);
    const int areaLayer = boardArea.layer();
    boardArea.SetLayer(kBakeLayer);
    std::vector<engine::SceneObject*> pieces;
    for (const auto& [index, outline] : outlines)
        if (JigsawCell* cell = outline.get()) {
            engine::SceneObject& object = cell->sceneObject();
            const bool live = !object.destroyPending();
            object.SetActive(live);
            if (live) {
                SetLayerDeep(object, kBakeLayer);
                pieces.push_back(&object);
            }
        }

    // A camera framing exactly the board's area, one texel a board unit.
    auto cameraObject = engine::SceneObject::Create("OutlineBakeCamera");
    const engine::Vec3 centre = boardArea.transform().position();
    cameraObject->transform().SetLocalPosition({centre.x, centre.y, 0});
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.SetOrthographicSize(static_cast<float>(height) / 2);
    camera.SetClearFlags(engine::CameraClearFlags::Color);
    camera.SetBackgroundColor(BoardScene::kBoardColor);
    camera.SetCullingMask(1u << kBakeLayer);
    auto target = engine::RenderTarget::Create(width, height, engine::TextureFormat::RGBA8);
    camera.SetTargetTexture(target);
    engine::Renderer::Render(camera);
    camera.SetTargetTexture(nullptr);
    engine::SceneObject::DestroyImmediate(cameraObject.get());

    for (engine::SceneObject* piece : pieces)
        piece->SetActive(false);
    boardArea.SetLayer(areaLayer);
    area->SetEnabled(false);
    baked.material()->SetMainTexture(target->texture());
    baked.sceneObject().SetActive(true);
}
