/*
 * Plays the dialog's sounds and turns the retry button into a NOT_NETWORK event.
 */
#include "UI/UINotNetwork.h"

#include "Audio/AudioMgr.h"
#include "Frame/EventMgr.h"
#include "UI/UIManagement.h"

void UINotNetwork::Show(std::shared_ptr<Context> shared) {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_POP_UP);
    UIBase::Show(std::move(shared));
}

void UINotNetwork::Hide() {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_CLOSE);
    UIBase::Hide();
}

void UINotNetwork::OnRetry() {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_ONCLICK_BUTTON);
    // Hidden before the event goes out, so that a listener failing again at once can show the
    // dialog anew without this Hide undoing it.
    UIManagement::Instance().Hide(DIALOG_TYPE::NOT_NETWORK);
    EventMgr::Instance().Dispatch<>(EVENT_ID::NOT_NETWORK);
}
