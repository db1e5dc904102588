#pragma once
// A control that calls its onClick listeners when clicked while interactable.

#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public ClickHandler {
public:
    Listeners<> onClick;

    void OnClick(PointerEvent& event) override;
};

} // namespace engine::ui
