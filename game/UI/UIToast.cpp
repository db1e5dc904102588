#include "UI/UIToast.h"

#include "UI/UIManagement.h"
#include "engine/scene/Resources.h"

#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace {

engine::Routine DestroyLater(engine::Ref<engine::SceneObject> object) {
    co_await engine::WaitSeconds{UIToast::kLifetime};
    engine::SceneObject::Destroy(object.get());
}

} // namespace

void UIToast::Present(const std::string& message) {
    // The toast belongs to the fixed layer's page but is not one of its dialogs.
    auto& ui = UIManagement::Instance();
    if (!ui.IsInitialized() || ui.root->transform().childCount() == 0)
        return;
    auto object = engine::Resources::Instantiate(kPath, &ui.root->transform().GetChild(0));
    if (auto* toast = object ? object->GetComponent<UIToast>() : nullptr)
        toast->SetToast(message);
}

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
