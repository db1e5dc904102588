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

} // namespace

void OutlineBoard::Bake(engine::SceneObject& boardArea,
                        const std::map<int, engine::Ref<JigsawCell>>& outlines) {
    auto* area = boardArea.GetComponent<engine::QuadRenderer>();
    const engine::Vec3 size = boardArea.transform().localScale();
    const int width = static_cast<int>(std::lround(size.x)), height = static_cast<int>(std::lround(size.y));
    if (!area || !area->material() || width <= 0 || height <= 0)
        return;
    engine::Material& board = *area->material();
    // The area itself goes under the outlines as it shows unbaked (cloth and ghost),
    // without its frame, which it adds over the baked texture.
    board.SetFloat(BoardScene::kBakedProperty, 0);
    board.SetFloat(BoardScene::kFrameProperty, 0);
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
    board.SetTexture(BoardScene::kOutlinesProperty, target->texture());
    board.SetFloat(BoardScene::kBakedProperty, 1);
    board.SetFloat(BoardScene::kFrameProperty, 1);
}
