/*
 * Makes sure a mask's object has a RectTransform from creation on.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectMask::OnCreated() {
    RectTransform::Of(sceneObject());
}

} // namespace engine::ui
