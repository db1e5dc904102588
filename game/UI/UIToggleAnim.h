#pragma once
// The sliding knob of an on/off switch, on the toggle's object. A change of the toggle
// starts a move of the knob towards its side, a fixed step per frame; a change during a
// move turns the knob round at once.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

class UIToggleAnim : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> checkmark; // the knob
    float distance = 26;                              // the knob's offset from the centre on either side
    float switchSpeed = 5;                            // how far the knob moves in one frame
    bool startOpenAnimator = false;
    bool startCloseAnimator = false;

    // Listens to the toggle on this object (when there is one).
    void OnCreated() override;
    // The toggle's value changed: head for the side its state names.
    void OnPlayAnim(bool on);
    // Puts the knob on the side of `on` at once, with no move under way (a dialog showing
    // a stored setting).
    void Jump(bool on);
    void OnUpdate() override;

private:
    // Moves the knob towards x by at most switchSpeed; true once it is exactly there.
    bool StepTowards(float x);
};
