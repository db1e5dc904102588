/*
 * Connects the settings dialog's switches to the stored flags. Show reads the flags into the
 * switches through ShowState; OnPlay and OnSound write them back from the switch's own state, not
 * from the reported argument. Sound is stored inverted, so both directions negate it.
 */
#include "UI/UISetting.h"

#include "Audio/AudioMgr.h"
#include "Storage/Local.h"
#include "UI/UIManagement.h"
#include "UI/UIToggleAnim.h"
#include "engine/scene/SceneObject.h"

namespace {

void ShowState(engine::ui::Toggle* toggle, bool on) {
    if (!toggle)
        return;
    toggle->SetIsOnWithoutNotify(on);
    // The silent set above does not reach UIToggleAnim's listener, so the knob has to be moved by
    // Jump.
    if (auto* anim = toggle->sceneObject().GetComponent<UIToggleAnim>())
        anim->Jump(on);
}

void Click() {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_ONCLICK_BUTTON);
}

} // namespace

void UISetting::Show(std::shared_ptr<Context> shared) {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_POP_UP);
    UIBase::Show(std::move(shared));
    ShowState(play.get(), Local::split_screen());
    ShowState(audio.get(), !Local::audio()); // the stored flag means muted
}

// The closing sound is played here and not in a Hide override, so hiding the dialog another way
// gives no sound from this class.
void UISetting::OnClose() {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_CLOSE);
    UIManagement::Instance().Hide(DIALOG_TYPE::SETTING);
}

void UISetting::OnPlay(bool) {
    Click();
    if (auto* toggle = play.get())
        Local::split_screen(toggle->isOn());
}

void UISetting::OnSound(bool) {
    Click();
    if (auto* toggle = audio.get())
        Local::audio(!toggle->isOn());
    // Takes the stored flag, so without a switch the present setting is simply applied again.
    AudioMgr::Instance().SoundMute(Local::audio());
}

void UISetting::OnAds() {
    Click();
}

void UISetting::OnRestore() {
    Click();
}

void UISetting::OnLock(bool) {
    Click();
}

bool UISetting::OnBack() {
    OnClose();
    return true;
}
