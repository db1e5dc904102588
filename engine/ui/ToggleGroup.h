#pragma once
// Keeps at most one of its toggles on: switching one on switches the others off (their
// listeners hear false before the new one hears true). Unless switching off is allowed,
// clicking the toggle that is on leaves it on, and its listeners hear true again (a tab
// chosen twice is chosen again). The group does not switch a toggle on by itself.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return switchOff; }
    void SetAllowSwitchOff(bool value) { switchOff = value; }

    bool AnyTogglesOn() const;
    // The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

    // Toggle use.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);

private:
    std::vector<Ref<Toggle>> Members() const;

    bool switchOff = false;
    std::vector<Ref<Toggle>> toggles;
};

} // namespace engine::ui
