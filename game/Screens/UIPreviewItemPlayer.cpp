/*
 * Shows one started picture and serves as a selectable entry in delete mode. OnEnabled fills the
 * card from picture and played, which must be set before it is activated, and loads the preview if
 * none is there. ShowDelete and HideDelete switch the selection mark on and off, and OnDelete
 * moves the id in and out of UIPlayer::selected2. OnClickBtn opens the difficulty dialog for a
 * finished picture and otherwise resumes the game directly, without a question.
 */
#include "Screens/UIPreviewItemPlayer.h"

#include "Catalogue/CachedImageLoader.h"
#include "Frame/GameProcedure.h"
#include "Frame/SceneMgr.h"
#include "Frame/ThreadMgr.h"
#include "Screens/ResumeSettings.h"
#include "Screens/UIPlayer.h"
#include "Screens/UIPreviewItem.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "Storage/PlayerSingle.h"
#include "UI/UIManagement.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

void SetActive(engine::SceneObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

} // namespace

engine::ui::RawImage* UIPreviewItemPlayer::image() const {
    auto& transform = sceneObject().transform();
    if (transform.childCount() == 0)
        return nullptr;
    return transform.GetChild(0).sceneObject().GetComponent<engine::ui::RawImage>();
}

bool UIPreviewItemPlayer::loaded() const {
    const auto* shown = image();
    return shown && shown->texture();
}

bool UIPreviewItemPlayer::selected() const {
    return deleteBtn && deleteBtn->isOn();
}

// The toggle object's active state is the mode itself: ShowDelete and HideDelete set it, and the
// card keeps no separate flag.
bool UIPreviewItemPlayer::inDeleteMode() const {
    return deleteBtn && deleteBtn->sceneObject().activeSelf();
}

void UIPreviewItemPlayer::OnEnabled() {
    id = picture.uniqid;
    groupId = picture.group_id;
    number = picture.number;
    icon = picture.icon;
    // Set without notifying, so resetting the mark does not run the toggle's listeners.
    if (auto* toggle = deleteBtn.get())
        toggle->SetIsOnWithoutNotify(false);
    SetActive(confirmBtn.get(), false);
    SetActive(load.get(), false);
    if (auto* label = nameText.get())
        label->SetText(picture.name);
    // A card switched on again with its texture still in place skips the loading.
    if (!loaded()) {
        SetActive(load.get(), true);
        auto* loader = sceneObject().GetComponent<CachedImageLoader>();
        if (!loader)
            loader = &sceneObject().AddComponent<CachedImageLoader>();
        loader->Load(CachedImageLoader::Cache::Preview, id, icon,
                     [self = ref<UIPreviewItemPlayer>()](const engine::Image& decoded, bool fromCache) {
                         auto* item = self.get();
                         auto* target = item ? item->image() : nullptr;
                         if (!target)
                             return;
                         if (fromCache)
                             engine::Log::Debug("<color=#FF0000>" + item->id + "</color>");
                         UIPreviewItem::PutImage(*target, decoded);
                         SetActive(item->load.get(), false);
                     });
    }
    if (auto* text = progressTxt.get())
        text->SetText(UIPreviewItem::ProgressText(played.progress));
    if (auto* text = numberTxt.get())
        text->SetText(std::to_string(played.number));
    // The type carries two settings: odd means rotation, and above 1 makes OnClickBtn ask for
    // split screen. Type 2 is split screen without rotation, 3 is both.
    SetActive(isRotation.get(), played.type % 2 == 1);
}

void UIPreviewItemPlayer::ShowDelete() {
    if (auto* toggle = deleteBtn.get()) {
        toggle->SetIsOnWithoutNotify(false);
        toggle->sceneObject().SetActive(true);
    }
    SetActive(deleteObj.get(), true);
    SetActive(confirmBtn.get(), false);
}

void UIPreviewItemPlayer::HideDelete() {
    if (auto* toggle = deleteBtn.get()) {
        toggle->SetIsOnWithoutNotify(false);
        toggle->sceneObject().SetActive(false);
    }
    SetActive(deleteObj.get(), false);
    SetActive(confirmBtn.get(), false);
}

void UIPreviewItemPlayer::OnDelete() {
    auto* toggle = deleteBtn.get();
    if (!toggle)
        return;
    // The method flips the toggle itself, so the state read here is the one before the change. The
    // title is sent again only if the id really entered or left the selection.
    if (!toggle->isOn()) {
        if (!UIPlayer::selected2.contains(id)) {
            UIPlayer::selected2.emplace(id, sceneObject().ref());
            UIPlayer::UpdataText();
        }
        toggle->SetIsOnWithoutNotify(true);
        SetActive(confirmBtn.get(), true);
    } else {
        if (UIPlayer::selected2.erase(id) > 0)
            UIPlayer::UpdataText();
        toggle->SetIsOnWithoutNotify(false);
        SetActive(confirmBtn.get(), false);
    }
}

void UIPreviewItemPlayer::OnClickBtn() {
    if (!loaded() || inDeleteMode())
        return;
    auto context = GameProcedure::Instance().GetCurrentProcedureContext();
    if (!context)
        return;
    const auto record = PlayerSingle::GetPlayed(id);
    context->texture = image()->texture();
    // The finished check uses the record just read from storage, not the one the card was given.
    // An unfinished or missing record goes on to the resume path below, which uses the card's
    // played.
    if (record && record->progress == 100.0f) {
        context->currentGroupID = groupId;
        context->currentImgID = id;
        UIManagement::Instance().Show(DIALOG_TYPE::DIFFICULTY, DIALOG_LAYER_TYPE::DYNAMIC,
                                      DIALOG_SHOW_TYPE::HIDE_PREVIOUS, DIALOG_FROM_TYPE::NONE);
        return;
    }
    context->currentGroupID = picture.group_id;
    context->currentImgID = picture.uniqid;
    ResumeSettings::Apply(*context, picture, played);
    Local::ForceSplitScreen(*context, played.type > 1);
    // The context is filled before the scene change is queued. The lambda captures nothing of the
    // card, so it does not depend on the card still being there, and the procedure changes inside
    // the scene load's callback.
    ThreadMgr::Instance().callbacks.Enqueue([] {
        SceneMgr::AutoLoadScene(SCENE_ID::TRANSITION, [](engine::SceneLoad&) {
            GameProcedure::Instance().ChangedProcedure(GP_TYPE::TRANSITION);
        });
    });
}
