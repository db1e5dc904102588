/*
 * Builds the UI's camera, root canvas, four layers and event system, then passes dialog requests
 * on to the layers. Showing goes to one layer chosen by the caller, while hiding, closing and
 * locking by dialog are sent to all four and take effect where the dialog is registered. Queries
 * by dialog look through the layers' registries. The camera, root and event system are marked to
 * outlive scene loads, and the layers do so as children of the root.
 */
#include "UI/UIManagement.h"

#include "Frame/GameProcedure.h"
#include "UI/UIToast.h"

#include "engine/platform/Script.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace {
constexpr int kUiObjectLayer = 5;
constexpr std::uint32_t kUiCullingMask = 1u << kUiObjectLayer;
} // namespace

void UIManagement::Initialize() {
    // The order matters: the root's canvas takes the camera, and the layers are built under the
    // root.
    CreateUICamera();
    root = CreateUIRoot(*uiCamera);
    CreateUILayer(*root);
    CreateEventSystem();
    GameProcedure::SetToastPresenter(UIToast::Present);
}

void UIManagement::CreateUICamera() {
    auto object = engine::SceneObject::Create("UICamera");
    object->transform().SetLocalPosition({0, 0, -10});
    auto& camera = object->AddComponent<engine::Camera>();
    camera.SetClearFlags(engine::CameraClearFlags::Depth);
    camera.SetCullingMask(kUiCullingMask);
    camera.SetOrthographicSize(5);
    camera.SetDepth(100); // over every world camera
    object->DontDestroyOnLoad();
    uiCamera = camera.ref<engine::Camera>();
}

engine::Ref<engine::SceneObject> UIManagement::CreateUIRoot(engine::Camera& camera) {
    auto object = engine::SceneObject::Create("UIRoot");
    object->SetLayer(kUiObjectLayer);
    engine::ui::RectTransform::Of(*object);
    auto& canvas = object->AddComponent<engine::ui::Canvas>();
    canvas.SetCamera(&camera);
    // With the height deciding, a 1080 by 1920 screen scales by 1920 / 2340, about 0.82, and is
    // about 1316 units wide; one of 1080 by 2340 scales by 1.
    canvas.SetReferenceResolution({1080, 2340});
    canvas.SetMatchWidthOrHeight(1.0f); // the height decides the scale
    canvas.SetHitTesting(true);
    object->DontDestroyOnLoad();
    return object;
}

void UIManagement::CreateUILayer(engine::SceneObject& parent) {
    fixedLayer.Initialize(parent.transform(), UILayerFixed::kNumber, UILayerFixed::kRootName);
    dynamicLayer.Initialize(parent.transform(), UILayerDynamic::kNumber, UILayerDynamic::kRootName);
    popUpLayer.Initialize(parent.transform(), UILayerPopUp::kNumber, UILayerPopUp::kRootName);
    guideLayer.Initialize(parent.transform(), UILayerGuide::kNumber, UILayerGuide::kRootName);
}

void UIManagement::CreateEventSystem() {
    auto object = engine::SceneObject::Create("EventSystem");
    object->AddComponent<engine::ui::EventSystem>();
    object->DontDestroyOnLoad();
}

UILayerBase* UIManagement::LayerOf(DIALOG_LAYER_TYPE layer) {
    switch (layer) {
    case DIALOG_LAYER_TYPE::FIXED:
        return &fixedLayer;
    case DIALOG_LAYER_TYPE::DYNAMIC:
        return &dynamicLayer;
    case DIALOG_LAYER_TYPE::POP_UP:
        return &popUpLayer;
    case DIALOG_LAYER_TYPE::GUIDE:
        return &guideLayer;
    default:
        return nullptr;
    }
}

void UIManagement::Show(DIALOG_TYPE dialog, DIALOG_LAYER_TYPE layer, DIALOG_SHOW_TYPE show,
                        DIALOG_FROM_TYPE from) {
    // Registries are per layer: a dialog shown on a second layer is loaded again there, and
    // IsActive and GetScript by identifier then see only the lower copy.
    if (UILayerBase* target = LayerOf(layer))
        target->Show(dialog, show, from);
}

void UIManagement::Show(UILayerBase& layer, DIALOG_TYPE dialog, DIALOG_SHOW_TYPE show,
                        DIALOG_FROM_TYPE from) {
    // Also takes a layer outside layers(), which Hide, Close and Back by identifier don't reach.
    layer.Show(dialog, show, from);
}

void UIManagement::Hide(DIALOG_TYPE dialog) {
    for (auto* layer : layers())
        layer->Hide(dialog);
}

void UIManagement::Close(DIALOG_TYPE dialog) {
    for (auto* layer : layers())
        layer->Close(dialog);
}

void UIManagement::Lock(DIALOG_TYPE dialog) {
    for (auto* layer : layers())
        layer->Lock(dialog);
}

void UIManagement::UnLock(DIALOG_TYPE dialog) {
    for (auto* layer : layers())
        layer->UnLock(dialog);
}

void UIManagement::Lock(DIALOG_LAYER_TYPE layer) {
    if (UILayerBase* target = LayerOf(layer))
        target->Lock();
}

void UIManagement::UnLock(DIALOG_LAYER_TYPE layer) {
    if (UILayerBase* target = LayerOf(layer))
        target->UnLock();
}

void UIManagement::UnLoad(DIALOG_LAYER_TYPE layer) {
    if (UILayerBase* target = LayerOf(layer))
        target->UnLoad();
}

bool UIManagement::IsActive(DIALOG_TYPE dialog) {
    UILayerBase* layer = LayerOf(Dialog2Layer(dialog));
    return layer && layer->IsActive(dialog);
}

bool UIManagement::Back() {
    // Kept in one local because layers() returns a new array by value on each call, and rbegin and
    // rend must belong to the same one.
    const auto all = layers();
    for (auto layer = all.rbegin(); layer != all.rend(); ++layer) {
        UILayerBase& on = **layer;
        if (!on.IsActive())
            continue;
        // Collected before any back action runs, since OnBack may close a dialog and so erase it
        // from the map being walked.
        std::vector<UIBase*> shown;
        if (UIBase* current = on.Find(on.currentDialog); current && current->IsOpen())
            shown.push_back(current);
        for (const auto& [dialog, script] : on.type2Component)
            if (UIBase* other = script.get(); other && other->IsOpen() && dialog != on.currentDialog)
                shown.push_back(other);
        for (UIBase* dialog : shown) {
            // With hit testing off on the pop-up layer and a pop-up open, the key stops here and
            // the dynamic layer is not asked; with no dialog open there, it passes on.
            if (!on.hitTesting() || dialog->IsLocked())
                return true;
            if (dialog->OnBack())
                return true;
        }
    }
    return false;
}

bool UIManagement::IsActive(DIALOG_LAYER_TYPE layer) {
    UILayerBase* target = LayerOf(layer);
    return target && target->IsActive();
}

bool UIManagement::IsExistence(DIALOG_TYPE dialog) {
    // Hidden dialogs count as well, since Hide keeps the entry.
    for (auto* layer : layers())
        if (layer->IsRegistered(dialog))
            return true;
    return false;
}

DIALOG_LAYER_TYPE UIManagement::Dialog2Layer(DIALOG_TYPE dialog) {
    constexpr DIALOG_LAYER_TYPE order[] = {DIALOG_LAYER_TYPE::FIXED, DIALOG_LAYER_TYPE::DYNAMIC,
                                           DIALOG_LAYER_TYPE::POP_UP, DIALOG_LAYER_TYPE::GUIDE};
    for (auto layer : order)
        if (LayerOf(layer)->IsRegistered(dialog))
            return layer;
    // Ask IsExistence to tell a dialog on the fixed layer from one registered nowhere.
    return DIALOG_LAYER_TYPE::FIXED; // also when registered nowhere
}
