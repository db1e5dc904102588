#pragma once
// Wiring a template's controls to the handlers of its script. The handler runs only while
// the script lives, so a control that outlasts its dialog by a frame does nothing.

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h" // completes the group type Toggle.h only declares

template <class Script>
void BindClick(engine::ui::Button& button, Script& script, void (Script::*handler)()) {
    button.onClick.Add([self = script.template ref<Script>(), handler] {
        if (Script* target = self.get())
            (target->*handler)();
    });
}

template <class Script>
void BindValue(engine::ui::Toggle& toggle, Script& script, void (Script::*handler)(bool)) {
    toggle.onValueChanged.Add([self = script.template ref<Script>(), handler](bool on) {
        if (Script* target = self.get())
            (target->*handler)(on);
    });
}
