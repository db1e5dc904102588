#pragma once
// The dialog manager: the UI camera, the UI root and its four layers (fixed, dynamic,
// pop-up, guide), and every operation that opens, hides, closes, locks or finds a
// dialog by identifier. Requests naming the normal layer or an unknown layer do nothing.

#include "Frame/Singleton.h"
#include "UI/DIALOG_FROM_TYPE.h"
#include "UI/DIALOG_LAYER_TYPE.h"
#include "UI/DIALOG_SHOW_TYPE.h"
#include "UI/DIALOG_TYPE.h"
#include "UI/UILayerDynamic.h"
#include "UI/UILayerFixed.h"
#include "UI/UILayerGuide.h"
#include "UI/UILayerPopUp.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"

#include <array>
#include <typeinfo>

class UIManagement : public Singleton<UIManagement> {
public:
    engine::Ref<engine::SceneObject> root;
    UILayerFixed fixedLayer;
    UILayerDynamic dynamicLayer;
    UILayerPopUp popUpLayer;
    UILayerGuide guideLayer;
    engine::Ref<engine::Camera> uiCamera;

    void Initialize();
    bool IsInitialized() const { return static_cast<bool>(root); }
    engine::Camera* GetUICamera() const { return uiCamera.get(); }

    void Show(DIALOG_TYPE dialog, DIALOG_LAYER_TYPE layer, DIALOG_SHOW_TYPE show, DIALOG_FROM_TYPE from);
    void Show(UILayerBase& layer, DIALOG_TYPE dialog, DIALOG_SHOW_TYPE show, DIALOG_FROM_TYPE from);
    void Hide(DIALOG_TYPE dialog);
    void Close(DIALOG_TYPE dialog);
    void Lock(DIALOG_TYPE dialog);
    void UnLock(DIALOG_TYPE dialog);
    void Lock(UILayerBase& layer) { layer.Lock(); }
    void UnLock(UILayerBase& layer) { layer.UnLock(); }
    void Lock(DIALOG_LAYER_TYPE layer);
    void UnLock(DIALOG_LAYER_TYPE layer);
    void UnLoad(DIALOG_LAYER_TYPE layer);
    bool IsActive(DIALOG_TYPE dialog);
    bool IsActive(DIALOG_TYPE dialog, const UILayerBase& layer) const { return layer.IsActive(dialog); }
    bool IsActive(const UILayerBase& layer) const { return layer.IsActive(); }
    bool IsActive(DIALOG_LAYER_TYPE layer);
    bool IsExistence(DIALOG_TYPE dialog);
    // The back key: the back action of the dialog in front. Layers are asked from the top
    // (guide, pop-up, dynamic, fixed) and in each the dialogs on screen, the last shown
    // first. A locked dialog or layer in front takes the key and does nothing, as its
    // buttons would. False when no dialog on screen has a back action.
    bool Back();
    DIALOG_LAYER_TYPE Dialog2Layer(DIALOG_TYPE dialog);

    // The registered dialog as a T, or null. Looks only in the layer Dialog2Layer names.
    template <class T> T* GetScript(DIALOG_TYPE dialog) {
        UILayerBase* layer = LayerOf(Dialog2Layer(dialog));
        UIBase* script = layer ? layer->Find(dialog) : nullptr;
        if (!script)
            return nullptr;
        T* cast = dynamic_cast<T*>(script);
        if (!cast)
            engine::Log::Error("dialog " + ToString(dialog) + " is not a " + typeid(T).name());
        return cast;
    }

    // The four layers in the order fixed, dynamic, pop-up, guide.
    std::array<UILayerBase*, 4> layers() { return {&fixedLayer, &dynamicLayer, &popUpLayer, &guideLayer}; }
    // The layer of a layer identifier, or null for NORMAL and unknown values.
    UILayerBase* LayerOf(DIALOG_LAYER_TYPE layer);

private:
    void CreateUICamera();
    engine::Ref<engine::SceneObject> CreateUIRoot(engine::Camera& camera);
    void CreateUILayer(engine::SceneObject& parent);
    void CreateEventSystem();
};
