#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* old = toggleGroup.get())
        old->Unregister(*this);
    toggleGroup = value ? value->ref<ToggleGroup>() : Ref<ToggleGroup>();
    if (!value)
        return;
    value->Register(*this);
    if (on) // joining while on: this one stays on, the others go off
        value->NotifyToggleOn(*this, true);
}

Graphic* Toggle::checkmark() const {
    return mark.get();
}

void Toggle::SetCheckmark(Graphic* graphic) {
    mark = graphic ? graphic->ref<Graphic>() : Ref<Graphic>();
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* graphic = mark.get())
        graphic->SetEnabled(on);
}

void Toggle::Set(bool value, bool notify) {
    if (on == value)
        return;
    on = value;
    if (ToggleGroup* g = toggleGroup.get()) {
        // Switching the only toggle that is on off is refused unless the group allows it.
        if (on || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            on = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowCheckmark();
    if (notify)
        onValueChanged.Invoke(on);
}

void Toggle::OnClick(PointerEvent&) {
    if (isActiveAndEnabled() && IsInteractable())
        SetIsOn(!on);
}

void Toggle::OnDestroyed() {
    if (ToggleGroup* g = toggleGroup.get())
        g->Unregister(*this);
}

} // namespace engine::ui
