/*
 * Runs a dialog's life on its root object: Show stores the context and activates it, Hide drops
 * its event handlers first, Close hides before destroying, and locking switches the input group
 * fetched in OnCreated.
 */
#include "UI/UIBase.h"

#include "engine/scene/SceneObject.h"

void UIBase::OnCreated() {
    group = sceneObject().AddComponent<engine::ui::InputBlockGroup>().ref<engine::ui::InputBlockGroup>();
    rectTransform = engine::ui::RectTransform::Of(sceneObject()).ref<engine::ui::RectTransform>();
}

void UIBase::Show(std::shared_ptr<Context> shared) {
    context = std::move(shared);
    sceneObject().SetActive(true);
}

void UIBase::Hide() {
    UnregisterEvents();
    sceneObject().SetActive(false);
}

void UIBase::UnregisterEvents() {
    for (EVENT_ID id : boundEvents)
        EventMgr::Instance().UnRsgister(id, this);
    // The emptied list makes a second call harmless, as when Close hides the page and OnDestroyed
    // follows.
    boundEvents.clear();
}

void UIBase::OnDestroyed() {
    UnregisterEvents();
}

void UIBase::Close() {
    Hide();
    engine::SceneObject::Destroy(&sceneObject());
}

bool UIBase::IsOpen() const {
    return sceneObject().activeSelf() && !sceneObject().destroyPending();
}

void UIBase::SetLock(bool locked) {
    if (group)
        group->SetBlocksPointer(!locked);
}

bool UIBase::IsLocked() const {
    return group && !group->blocksPointer();
}
