#pragma once
// One UI layer: a full-screen surface under the UI root holding the dialogs shown on
// it, with a registry from identifier to dialog and the identifier of the last dialog
// shown. Only that one previous dialog is hidden, locked or closed by a new show.

#include "UI/DIALOG_FROM_TYPE.h"
#include "UI/DIALOG_SHOW_TYPE.h"
#include "UI/DIALOG_TYPE.h"
#include "UI/UIBase.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <map>
#include <string>

class UILayerBase {
public:
    virtual ~UILayerBase() = default;

    std::map<DIALOG_TYPE, engine::Ref<UIBase>> type2Component;
    engine::Ref<engine::SceneObject> rectTransform; // the layer's root object
    int layer = 0;
    DIALOG_TYPE currentDialog = DIALOG_TYPE::NONE;

    void Initialize(engine::Transform& parent, int number, const std::string& name);
    virtual void Load(DIALOG_TYPE dialog, DIALOG_SHOW_TYPE show, DIALOG_FROM_TYPE from);
    virtual void Show(DIALOG_TYPE dialog, DIALOG_SHOW_TYPE show, DIALOG_FROM_TYPE from);

    void Register(DIALOG_TYPE dialog, engine::Ref<UIBase> component);
    void UnRegister(DIALOG_TYPE dialog);
    void UnLoad(DIALOG_TYPE dialog);
    void UnLoad();
    void Hide(DIALOG_TYPE dialog);
    void Close(DIALOG_TYPE dialog);
    void Lock(DIALOG_TYPE dialog);
    void UnLock(DIALOG_TYPE dialog);
    // Switch the whole layer's pointer hit-testing off / on.
    void Lock();
    void UnLock();
    bool IsActive(DIALOG_TYPE dialog) const;
    bool IsActive() const;
    bool IsRegistered(DIALOG_TYPE dialog) const;
    bool hitTesting() const;
    void ShowLayer();
    void HideLayer();

    // The registered dialog, or null.
    UIBase* Find(DIALOG_TYPE dialog) const;
    std::string name() const;

private:
    void SetHitTesting(bool on);
};
