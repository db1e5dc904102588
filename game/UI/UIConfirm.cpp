/*
 * Answers the resume question by closing the dialog and passing control on: confirming queues the
 * load of the transition scene, whose completion changes the procedure, cancelling opens the
 * difficulty dialog, and the back key only dismisses.
 */
#include "UI/UIConfirm.h"

#include "Audio/AudioMgr.h"
#include "Frame/GameProcedure.h"
#include "Frame/SceneMgr.h"
#include "Frame/ThreadMgr.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "UI/UIManagement.h"

void UIConfirm::Show(std::shared_ptr<Context> shared) {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_POP_UP);
    UIBase::Show(std::move(shared));
}

// ForceSplitScreen gets true for a played type of 2 and false for 1; with no game procedure, no
// context or no progress the call is skipped.
void UIConfirm::OnConfirm() {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_CLOSE);
    // Only a game really resumed plays in its saved split-screen mode.
    if (auto shown =
            GameProcedure::Exists() ? GameProcedure::Instance().GetCurrentProcedureContext() : nullptr;
        shown && shown->isProgress)
        Local::ForceSplitScreen(*shown, shown->played.type > 1);
    // The callback queued below captures nothing, so it can run after this dialog is gone.
    UIManagement::Instance().Close(DIALOG_TYPE::CONFIRM);
    // Never load a scene from inside a button's click: a later frame does it.
    ThreadMgr::Instance().callbacks.Enqueue([] {
        SceneMgr::AutoLoadScene(SCENE_ID::TRANSITION, [](engine::SceneLoad&) {
            GameProcedure::Instance().ChangedProcedure(GP_TYPE::TRANSITION);
        });
    });
}

void UIConfirm::OnCancel() {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_CLOSE);
    UIManagement::Instance().Close(DIALOG_TYPE::CONFIRM);
    UIManagement::Instance().Show(DIALOG_TYPE::DIFFICULTY, DIALOG_LAYER_TYPE::DYNAMIC,
                                  DIALOG_SHOW_TYPE::HIDE_PREVIOUS, DIALOG_FROM_TYPE::NONE);
}

void UIConfirm::OnCancel2() {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_CLOSE);
    UIManagement::Instance().Close(DIALOG_TYPE::CONFIRM);
}

bool UIConfirm::OnBack() {
    OnCancel2();
    return true;
}
