/*
 * Tracks a group's toggles and turns the others off when one goes on. The on state lives in each
 * Toggle, whose Set marks it on before calling NotifyToggleOn. That order matters: a toggle told
 * to go off asks AnyTogglesOn and, unless switching off is allowed, stays on when it finds none.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

// A copy of the live entries, so a listener that registers or unregisters a toggle does not change
// the vector being looped over.
std::vector<Ref<Toggle>> ToggleGroup::Members() const {
    std::vector<Ref<Toggle>> live;
    for (const auto& toggle : toggles)
        if (toggle)
            live.push_back(toggle);
    return live;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::none_of(toggles.begin(), toggles.end(),
                     [&](const Ref<Toggle>& t) { return t.get() == &toggle; }))
        toggles.push_back(toggle.ref<Toggle>());
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Entries whose toggle is gone are dropped here too.
    std::erase_if(toggles, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& toggle : toggles)
        if (toggle && toggle->isOn())
            return toggle.get();
    return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (const auto& other : Members())
        if (other.get() != &toggle && other->isOn()) {
            if (notify)
                other->SetIsOn(false);
            else
                other->SetIsOnWithoutNotify(false);
        }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = switchOff;
    switchOff = true; // so the last one may go off too
    for (const auto& toggle : Members()) {
        if (notify)
            toggle->SetIsOn(false);
        else
            toggle->SetIsOnWithoutNotify(false);
    }
    switchOff = allowed;
}

} // namespace engine::ui
