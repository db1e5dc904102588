/*
 * Builds two lists from the play history and runs the delete mode they share. SetData stores the
 * catalogue and calls UpDate, which matches history ids to records and pictures, fills the four
 * indexes and hands them to the lists. In delete mode the cards write their choice into the static
 * selected2, and the confirm dialog reaches it through hooks set in OnEnabled. OnConfirm removes
 * the chosen ids from storage and from both lists, then ends the mode through CancelDelete.
 */
#include "Screens/UIPlayer.h"

#include "Audio/AudioMgr.h"
#include "Frame/EventMgr.h"
#include "Screens/UIContentPlayer.h"
#include "Screens/UIPreviewItemPlayer.h"
#include "Storage/PlayerSingle.h"
#include "UI/UIConfirmDelete.h"
#include "UI/UIManagement.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <utility>

namespace {

constexpr engine::Color kChosenLabel{1, 1, 1, 1};
constexpr engine::Color kOtherLabel = engine::Color::FromBytes(60, 52, 46);

void SetActive(engine::SceneObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

} // namespace

// The list component sits on the scroll view's content object. A missing scroll view, content or
// component comes out as null, which callers test for.
UIContentPlayer* UIPlayer::ListOf(const engine::ui::ScrollView* scroll) {
    auto* content = scroll ? scroll->content() : nullptr;
    return content ? content->sceneObject().GetComponent<UIContentPlayer>() : nullptr;
}

UIContentPlayer* UIPlayer::allList() const {
    return ListOf(allScroll.get());
}

UIContentPlayer* UIPlayer::progressList() const {
    return ListOf(progressScroll.get());
}

// Asks the "all" list alone, because OpenDelete and CancelDelete change the flag on both lists
// together. Without that list the answer is false.
bool UIPlayer::isDeleteMode() const {
    const auto* list = allList();
    return list && list->isDelete;
}

void UIPlayer::OnEnabled() {
    UIConfirmDelete::selectedCount = [] { return selected2.size(); };
    UIConfirmDelete::ownListConfirm = [self = ref<UIPlayer>()] {
        if (auto* page = self.get())
            page->OnConfirm();
    };
}

// The hooks and selected2 are static and outlive the page. Left in place, they would go on
// counting ids chosen on a page that is gone.
void UIPlayer::OnDestroyed() {
    UIConfirmDelete::selectedCount = nullptr;
    UIConfirmDelete::ownListConfirm = nullptr;
    selected2.clear();
}

void UIPlayer::SetData(std::shared_ptr<const GroupPicturesIndex> pictures) {
    group2Pictures = std::move(pictures);
    UpDate();
}

void UIPlayer::UpDate() {
    const HistorySingle history = PlayerSingle::GetHistoryData();
    picturesAll2.clear();
    playedAll2.clear();
    picturesProgress2.clear();
    playedProgress2.clear();
    for (const auto& id : history.history) {
        const auto played = PlayerSingle::GetPlayed(id);
        if (!played) {
            engine::Log::Warning("own puzzles: no play record of " + id + "; left out");
            continue;
        }
        const Picture* picture = nullptr;
        // The category is found by key, then its pictures are scanned for the id up to the first
        // match. With no catalogue set, or an unknown category, picture stays null and the entry
        // is left out below.
        if (const auto* pictures = group2Pictures ? group2Pictures->find(played->groupId) : nullptr)
            for (const auto& candidate : *pictures)
                if (candidate.uniqid == played->imageId) {
                    picture = &candidate;
                    break;
                }
        if (!picture) {
            engine::Log::Warning("own puzzles: " + id + " is no longer in the catalogue; left out");
            continue;
        }
        picturesAll2.insert_or_assign(id, *picture);
        playedAll2.insert_or_assign(id, *played);
        // Exactly 100 counts as finished: a record at 99.5 goes into both pairs of indexes, one at
        // 100 into the "all" pair only.
        if (played->progress != 100.0f) {
            picturesProgress2.insert_or_assign(id, *picture);
            playedProgress2.insert_or_assign(id, *played);
        }
    }
    if (auto* list = allList())
        list->IsNot(playedAll2.empty());
    if (auto* list = progressList())
        list->IsNot(playedProgress2.empty());
    LoadAllPuzzle2(picturesAll2, playedAll2);
    LoadInProgress2(picturesProgress2, playedProgress2);
}

void UIPlayer::LoadAllPuzzle2(const PictureIndex& pictures,
                              const engine::OrderedMap<std::string, Played>& played) {
    if (auto* list = allList())
        list->SetUpdateGroup2(itemTemplate, pictures, played);
}

void UIPlayer::LoadInProgress2(const PictureIndex& pictures,
                               const engine::OrderedMap<std::string, Played>& played) {
    if (auto* list = progressList())
        list->SetUpdateGroup2(itemTemplate, pictures, played);
}

void UIPlayer::SetTitle(const std::string& text) {
    EventMgr::Instance().Dispatch<std::string>(EVENT_ID::HOME_TEXT_ANIMATOR, text);
}

// The argument is ignored and the toggle's own state decides, so a call for a tab that has just
// been switched off ends here without a sound or a change.
void UIPlayer::OpenAll(bool) {
    if (!all || !all->isOn())
        return;
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_SWITCH);
    if (auto* label = allPuzzle.get())
        label->SetColor(kChosenLabel);
    if (auto* label = inProgress.get())
        label->SetColor(kOtherLabel);
    SetActive(allScroll ? &allScroll->sceneObject() : nullptr, true);
    SetActive(progressScroll ? &progressScroll->sceneObject() : nullptr, false);
    // The selection is emptied together with the marks, which ShowDelete resets to off, so that
    // the stored ids and the visible marks agree after a tab switch.
    selected2.clear();
    ShowDeleteMarks(ListOf(allScroll.get()));
    SetTitle(kTitle);
}

void UIPlayer::OpenProgress(bool) {
    if (!progress || !progress->isOn())
        return;
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_SWITCH);
    if (auto* label = inProgress.get())
        label->SetColor(kChosenLabel);
    if (auto* label = allPuzzle.get())
        label->SetColor(kOtherLabel);
    SetActive(progressScroll ? &progressScroll->sceneObject() : nullptr, true);
    SetActive(allScroll ? &allScroll->sceneObject() : nullptr, false);
    selected2.clear();
    ShowDeleteMarks(ListOf(progressScroll.get()));
    SetTitle(kTitle);
}

// A list that comes on screen in delete mode shows its items' selection marks, so none of
// them can start a game while the player is choosing what to delete.
void UIPlayer::ShowDeleteMarks(UIContentPlayer* list) {
    if (!list || !list->isDelete)
        return;
    for (auto* item : list->Items())
        item->ShowDelete();
}

void UIPlayer::OpenDelete() {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_ONCLICK_BUTTON);
    SetActive(setting.get(), false);
    SetTitle(std::string(kSelected) + "0");
    selected2.clear();
    SetActive(Del.get(), true);
    SetActive(Clo.get(), true);
    // Both lists enter the mode, but marks go on the items of a list that is on screen. The hidden
    // one gets just the flag, and ShowDeleteMarks catches up when its tab opens.
    for (auto* list : {allList(), progressList()})
        if (list) {
            list->isDelete = true;
            if (list->sceneObject().activeInHierarchy())
                for (auto* item : list->Items())
                    item->ShowDelete();
        }
    SetActive(delete_.get(), false);
}

void UIPlayer::ConfirmDelete() {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_ONCLICK_BUTTON);
    UIManagement::Instance().Show(DIALOG_TYPE::CONFIRM_DELETE, DIALOG_LAYER_TYPE::DYNAMIC,
                                  DIALOG_SHOW_TYPE::HIDE_PREVIOUS, DIALOG_FROM_TYPE::NONE);
}

void UIPlayer::UpdataText() {
    EventMgr::Instance().Dispatch<std::string>(EVENT_ID::HOME_TEXT_ANIMATOR,
                                               std::string(kSelected) + std::to_string(selected2.size()));
}

void UIPlayer::OnConfirm() {
    // With nothing selected, the removal and the sound are skipped, but the page still leaves
    // delete mode.
    const bool any = !selected2.empty();
    for (const auto& [id, item] : selected2) {
        PlayerSingle::RemoveHistoryData(id);
        // An unfinished picture stands in both lists, so both are told to drop the id.
        for (auto* list : {allList(), progressList()})
            if (list)
                list->Delete2(id);
    }
    if (any)
        AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_JIGSAW_DELETE);
    // Emptied before UpdataText, so the title counts 0; CancelDelete then puts the page title back
    // while the delete flags are still on.
    selected2.clear();
    UpdataText();
    CancelDelete();
}

void UIPlayer::CancelDelete() {
    SetActive(setting.get(), true);
    // Only a page that was choosing puzzles has a title to give back; otherwise the
    // library tab would flash "Player" before its own title.
    if (isDeleteMode())
        SetTitle(kTitle);
    SetActive(delete_.get(), true);
    for (auto* list : {allList(), progressList()})
        if (list) {
            // Must come after the isDeleteMode test above, which reads this flag; cleared earlier,
            // the title would keep the selection text.
            list->isDelete = false;
            for (auto* item : list->Items())
                item->HideDelete();
        }
    SetActive(Del.get(), false);
    SetActive(Clo.get(), false);
}
