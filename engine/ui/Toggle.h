#pragma once
// An on/off control: a click while interactable flips it (within its group's rules) and
// onValueChanged hears the new state. The optional checkmark graphic is shown while on.

#include "engine/scene/Ref.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

class Toggle : public Selectable, public ClickHandler {
public:
    Listeners<bool> onValueChanged;

    bool isOn() const { return on; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return toggleGroup.get(); }
    void SetGroup(ToggleGroup* value);
    Graphic* checkmark() const;
    void SetCheckmark(Graphic* graphic);

    void OnClick(PointerEvent& event) override;
    void OnDestroyed() override;

private:
    void Set(bool value, bool notify);
    void ShowCheckmark();

    bool on = false;
    Ref<ToggleGroup> toggleGroup;
    Ref<Graphic> mark;
};

} // namespace engine::ui
