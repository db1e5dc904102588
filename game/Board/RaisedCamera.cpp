/*
 * Splits the board's drawing between two cameras by layer. AddTo takes the raised layer away from
 * the board camera and gives it to a child camera, Raise moves objects between the two layers, and
 * Follow copies the parent camera's zoom and viewport.
 */
#include "Board/RaisedCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

void RaisedCamera::AddTo(engine::Camera& board) {
    board.SetCullingMask(board.cullingMask() & ~(1u << kLayer));
    auto object = engine::SceneObject::Create(kName, &board.transform());
    auto& camera = object->AddComponent<engine::Camera>();
    // Any clearing here would wipe what the earlier cameras have drawn.
    camera.SetClearFlags(engine::CameraClearFlags::Nothing);
    camera.SetCullingMask(1u << kLayer);
    camera.SetDepth(kDepth);
    object->AddComponent<RaisedCamera>();
}

void RaisedCamera::Raise(engine::SceneObject& object, bool raised) {
    const int layer = raised ? kLayer : kBoardLayer;
    if (object.layer() != layer)
        object.SetLayer(layer);
    // Children are visited even when their parent already lies on the layer, so ones added since
    // are moved too.
    for (std::size_t i = 0; i < object.transform().childCount(); ++i)
        Raise(object.transform().GetChild(i).sceneObject(), raised);
}

void RaisedCamera::Follow() {
    engine::Camera* camera = sceneObject().GetComponent<engine::Camera>();
    const engine::Transform* parent = transform().parent();
    const engine::Camera* board = parent ? parent->sceneObject().GetComponent<engine::Camera>() : nullptr;
    if (!camera || !board)
        return;
    camera->SetOrthographicSize(board->orthographicSize());
    camera->SetRect(board->rect());
}
