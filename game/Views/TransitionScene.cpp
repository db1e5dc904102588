/*
 * Creates the scene's two parentless objects; the camera's culling mask is the single bit of the
 * draw layer's index, so nothing on another layer gets into the cut.
 */
#include "Views/TransitionScene.h"

#include "Board/JigsawCellDraw.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

void TransitionScene::Build() {
    engine::SceneObject::Create(kRoot);
    auto cameraObject = engine::SceneObject::Create(kCamera);
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.SetEnabled(false);
    camera.SetCullingMask(1u << JigsawCellDraw::kLayer);
    camera.SetClearFlags(engine::CameraClearFlags::Color);
    camera.SetBackgroundColor({0, 0, 0, 0});
}
