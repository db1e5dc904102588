#include "UI/UIBase.h"

#include "engine/scene/SceneObject.h"

void UIBase::OnCreated() {
    isLocked = false;
}

void UIBase::Show(std::shared_ptr<Context> shared) {
    context = std::move(shared);
    sceneObject().SetActive(true);
}

void UIBase::Hide() {
    sceneObject().SetActive(false);
}

void UIBase::Close() {
    Hide();
    engine::SceneObject::Destroy(&sceneObject());
}

bool UIBase::IsOpen() const {
    return sceneObject().activeSelf() && !sceneObject().destroyPending();
}

void UIBase::SetLock(bool locked) {
    isLocked = locked;
}
