/*
 * Slides a toggle's knob to one side or the other. A change of the toggle sets one of two flags
 * through OnPlayAnim, and OnUpdate steps the knob each frame until it arrives and the flag clears;
 * Jump skips the slide.
 */
#include "UI/UIToggleAnim.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h" // completes the group type Toggle.h only declares

void UIToggleAnim::OnCreated() {
    if (auto* toggle = sceneObject().GetComponent<engine::ui::Toggle>())
        toggle->onValueChanged.Add([self = ref<UIToggleAnim>()](bool on) {
            if (UIToggleAnim* anim = self.get())
                anim->OnPlayAnim(on);
        });
}

void UIToggleAnim::OnPlayAnim(bool on) {
    // The toggle's own state decides, as the value it reports may be a stale one.
    if (auto* toggle = sceneObject().GetComponent<engine::ui::Toggle>())
        on = toggle->isOn();
    // The flags are opposites, so a change in mid-slide turns the knob round from where it is.
    startOpenAnimator = on;
    startCloseAnimator = !on;
}

void UIToggleAnim::Jump(bool on) {
    // A slide still under way would otherwise pull the knob away from the side set here.
    startOpenAnimator = false;
    startCloseAnimator = false;
    if (auto* knob = checkmark.get())
        knob->SetAnchoredPosition({on ? distance : -distance, 0});
}

void UIToggleAnim::OnUpdate() {
    if (startOpenAnimator && StepTowards(distance))
        startOpenAnimator = false;
    if (startCloseAnimator && StepTowards(-distance))
        startCloseAnimator = false;
}

bool UIToggleAnim::StepTowards(float x) {
    auto* knob = checkmark.get();
    // Without a knob the motion counts as finished, so the flag does not stay set.
    if (!knob)
        return true;
    const engine::Vec2 at = knob->anchoredPosition();
    const engine::Vec2 target{x, 0};
    const engine::Vec2 gap = target - at;
    const float length = gap.Length();
    // Within one step the target itself is set, which makes the exact comparison below hold and
    // keeps a zero length out of the division. With a speed of 10, a gap of 25 takes three frames.
    knob->SetAnchoredPosition(length <= switchSpeed ? target : at + gap * (switchSpeed / length));
    return knob->anchoredPosition().x == x;
}
