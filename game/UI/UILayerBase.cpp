/*
 * Builds a layer's root object and keeps the dialogs shown on it in a map of references. A show
 * first deals with the dialog shown before, then reuses the registered copy of the requested one
 * or loads it from its template, registers it and starts it. Closing runs the dialog's own close
 * and then removes the entry, and the root is switched off once no live child is left. Hiding,
 * locking or closing an unregistered dialog does nothing, so currentDialog may name one already
 * closed.
 */
#include "UI/UILayerBase.h"

#include "UI/DIALOG_LAYER_TYPE.h"
#include "UI/UILayerDynamic.h"
#include "UI/UILayerFixed.h"
#include "UI/UILayerGuide.h"
#include "UI/UILayerPopUp.h"
#include "UI/UIPath.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

#include <utility>

namespace {
// Equal to the layer number UIManagement's camera mask is built from; change both together.
constexpr int kUiObjectLayer = 5;

// The kind of layer that draws at each sort order, for the layer's name in the log; a
// layer at any other order is a normal one.
constexpr std::pair<int, DIALOG_LAYER_TYPE> kLayerKinds[] = {
    {UILayerFixed::kNumber, DIALOG_LAYER_TYPE::FIXED},
    {UILayerDynamic::kNumber, DIALOG_LAYER_TYPE::DYNAMIC},
    {UILayerPopUp::kNumber, DIALOG_LAYER_TYPE::POP_UP},
    {UILayerGuide::kNumber, DIALOG_LAYER_TYPE::GUIDE},
};

// Destruction can be pending for a while, so a dialog just destroyed is not counted. A hidden
// dialog is: it keeps the layer active.
bool HasLiveChild(engine::SceneObject& object) {
    auto& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        auto& child = t.GetChild(i).sceneObject();
        if (!child.IsDestroyed() && !child.destroyPending())
            return true;
    }
    return false;
}
} // namespace

void UILayerBase::Initialize(engine::Transform& parent, int number, const std::string& name) {
    layer = number;
    type2Component.clear();
    currentDialog = DIALOG_TYPE::NONE;
    rectTransform = engine::SceneObject::Create(name, &parent);
    rectTransform->SetLayer(kUiObjectLayer);
    engine::ui::RectTransform::Of(*rectTransform).StretchToParent();
    auto& canvas = rectTransform->AddComponent<engine::ui::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortOrder(number);
    canvas.SetHitTesting(true);
    // Every dialog and page keeps its buttons and text clear of the notch and the
    // gesture bar; their backgrounds reach the screen's edges (Theme).
    rectTransform->AddComponent<engine::ui::SafeArea>();
    HideLayer();
}

void UILayerBase::Show(DIALOG_TYPE dialog, DIALOG_SHOW_TYPE show, DIALOG_FROM_TYPE from) {
    ShowLayer();
    if (currentDialog != DIALOG_TYPE::NONE) {
        switch (show) {
        case DIALOG_SHOW_TYPE::HIDE_PREVIOUS:
            Hide(currentDialog);
            break;
        // The earlier dialog stays visible but locked; the lock lasts until UnLock or until that
        // dialog is itself shown again here.
        case DIALOG_SHOW_TYPE::SHOW_PREVIOUS:
            Lock(currentDialog);
            break;
        case DIALOG_SHOW_TYPE::CLOSE_PREVIOUS:
            Close(currentDialog);
            break;
        }
    }
    currentDialog = dialog;
    if (UIBase* existing = Find(dialog)) {
        existing->from = from;
        UnLock(dialog);
        existing->Show(nullptr);
    } else {
        Load(dialog, show, from);
    }
    // A failed load registers nothing, so no line claims that the dialog was shown.
    if (IsRegistered(dialog))
        engine::Log::Info("@dialog " + ToString(dialog) + " " + name());
}

void UILayerBase::Load(DIALOG_TYPE dialog, DIALOG_SHOW_TYPE /*show*/, DIALOG_FROM_TYPE from) {
    // Needed again after Show's own call: CLOSE_PREVIOUS may have emptied the layer, and UnLoad
    // then switched it off.
    ShowLayer();
    const std::string path = UIPath::Path(dialog);
    if (path.empty() || !rectTransform)
        return;
    // The template is built under the layer and keeps its authored size and placement.
    auto object = engine::Resources::Instantiate(path, &rectTransform->transform());
    if (!object)
        return;
    auto* script = object->GetComponent<UIBase>();
    if (!script) {
        engine::Log::Error("template " + path + " has no dialog script");
        // Removed at once, so no object without a script stays under the layer to count as a live
        // child.
        engine::SceneObject::DestroyImmediate(object.get());
        return;
    }
    script->dialog = dialog;
    script->from = from;
    script->layer = layer;
    // Registered before its Show runs, so code called from there can already find the dialog by
    // identifier.
    Register(dialog, script->ref<UIBase>());
    script->Show(nullptr);
}

void UILayerBase::Register(DIALOG_TYPE dialog, engine::Ref<UIBase> component) {
    type2Component.try_emplace(dialog, std::move(component));
}

void UILayerBase::UnRegister(DIALOG_TYPE dialog) {
    type2Component.erase(dialog);
}

void UILayerBase::UnLoad(DIALOG_TYPE dialog) {
    if (IsRegistered(dialog)) {
        if (UIBase* script = Find(dialog))
            engine::SceneObject::Destroy(&script->sceneObject());
        UnRegister(dialog);
    }
    // With dialogs A and B loaded, closing B keeps the layer on even if A is hidden; closing A as
    // well switches it off.
    if (rectTransform && !HasLiveChild(*rectTransform))
        HideLayer();
}

// Destroys the dialogs without calling their Hide or Close, so their event handlers go in
// OnDestroyed.
void UILayerBase::UnLoad() {
    for (auto& [dialog, component] : type2Component)
        if (UIBase* script = component.get())
            engine::SceneObject::Destroy(&script->sceneObject());
    type2Component.clear();
    HideLayer();
}

void UILayerBase::Hide(DIALOG_TYPE dialog) {
    if (UIBase* script = Find(dialog))
        script->Hide();
}

void UILayerBase::Close(DIALOG_TYPE dialog) {
    // UIManagement sends each close by identifier to all four layers; those without the dialog
    // stop here.
    if (!IsRegistered(dialog))
        return;
    if (UIBase* script = Find(dialog))
        script->Close();
    UnLoad(dialog);
}

void UILayerBase::Lock(DIALOG_TYPE dialog) {
    if (UIBase* script = Find(dialog))
        script->SetLock(true);
}

void UILayerBase::UnLock(DIALOG_TYPE dialog) {
    if (UIBase* script = Find(dialog))
        script->SetLock(false);
}

void UILayerBase::Lock() {
    SetHitTesting(false);
}

void UILayerBase::UnLock() {
    SetHitTesting(true);
}

// Switches the layer's canvas only; each dialog keeps its own lock.
void UILayerBase::SetHitTesting(bool on) {
    if (auto* canvas = rectTransform ? rectTransform->GetComponent<engine::ui::Canvas>() : nullptr)
        canvas->SetHitTesting(on);
}

bool UILayerBase::hitTesting() const {
    auto* canvas = rectTransform ? rectTransform->GetComponent<engine::ui::Canvas>() : nullptr;
    return canvas && canvas->hitTesting();
}

bool UILayerBase::IsActive(DIALOG_TYPE dialog) const {
    const UIBase* script = Find(dialog);
    return script && script->IsOpen();
}

bool UILayerBase::IsActive() const {
    return rectTransform && rectTransform->activeSelf();
}

bool UILayerBase::IsRegistered(DIALOG_TYPE dialog) const {
    return type2Component.contains(dialog);
}

void UILayerBase::ShowLayer() {
    if (rectTransform)
        rectTransform->SetActive(true);
}

void UILayerBase::HideLayer() {
    if (rectTransform)
        rectTransform->SetActive(false);
}

// Null both for an unknown identifier and for an entry whose reference is empty, so IsRegistered
// can be true while this returns null.
UIBase* UILayerBase::Find(DIALOG_TYPE dialog) const {
    auto it = type2Component.find(dialog);
    return it == type2Component.end() ? nullptr : it->second.get();
}

std::string UILayerBase::name() const {
    for (const auto& [number, kind] : kLayerKinds)
        if (number == layer)
            return ToString(kind);
    return ToString(DIALOG_LAYER_TYPE::NORMAL);
}
