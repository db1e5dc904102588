#include "UI/UIToast.h"

#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace {

engine::Routine DestroyLater(engine::Ref<engine::SceneObject> object) {
    co_await engine::WaitSeconds{UIToast::kLifetime};
    engine::SceneObject::Destroy(object.get());
}

} // namespace

void UIToast::SetToast(const std::string& message) {
    if (auto* text = toast.get())
        text->SetText(message);
}

void UIToast::OnEnabled() {
    if (started)
        return;
    started = true;
    sceneObject().StartRoutine(DestroyLater(sceneObject().ref()));
}
