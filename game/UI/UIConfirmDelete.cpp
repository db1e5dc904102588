/*
 * Puts the number of selected puzzles into the question and hands a confirmed delete to the own
 * list through a static hook; both answers end in the same close.
 */
#include "UI/UIConfirmDelete.h"

#include "Audio/AudioMgr.h"
#include "UI/UIManagement.h"
#include "engine/core/Log.h"

std::string UIConfirmDelete::Question(std::size_t count) {
    return kQuestion + std::to_string(count);
}

void UIConfirmDelete::Show(std::shared_ptr<Context> shared) {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_POP_UP);
    UIBase::Show(std::move(shared));
    // Three selected puzzles give "Delete puzzle : 3"; an unset hook counts as 0.
    if (auto* question = text.get())
        question->SetText(Question(selectedCount ? selectedCount() : 0));
}

void UIConfirmDelete::OnConfirm() {
    if (ownListConfirm)
        ownListConfirm();
    else
        engine::Log::Warning("delete confirmed with no own list on screen");
    OnCancel();
}

void UIConfirmDelete::OnCancel() {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_CLOSE);
    UIManagement::Instance().Close(DIALOG_TYPE::CONFIRM_DELETE);
}

bool UIConfirmDelete::OnBack() {
    OnCancel();
    return true;
}
