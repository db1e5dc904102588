/*
 * Passes clicks on to the onClick listeners only while the button is active, enabled and
 * interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnClick(PointerEvent&) {
    if (isActiveAndEnabled() && IsInteractable())
        onClick.Invoke();
}

} // namespace engine::ui
