/*
 * Tracks pointer-down and pointer-inside flags from press and hover events and, after each change
 * and on every late update, tints the target graphic to match the resulting state.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputBlockGroup.h"

namespace engine::ui {

Graphic* Selectable::targetGraphic() const {
    // Until one is chosen, the graphic on the control's own object (often added after it).
    return targetChosen ? target.get() : sceneObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    target = graphic ? graphic->ref<Graphic>() : Ref<Graphic>();
    // Set for null too, so passing null turns tinting off instead of falling back to the object's
    // own graphic.
    targetChosen = true;
    ApplyTint();
}

void Selectable::SetColors(Color normalTint, Color pressed, Color disabledTint) {
    normal = normalTint;
    pressedTint = pressed;
    disabled = disabledTint;
    ApplyTint();
}

void Selectable::SetInteractable(bool value) {
    canInteract = value;
    // Drops a press in progress, so enabling the control again does not show it as pressed.
    if (!value)
        pointerDown = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return canInteract && InputBlockGroup::AllowsInteraction(sceneObject());
}

void Selectable::ApplyTint() {
    // Disabled wins over pressed, which matters when a group above starts blocking in the middle
    // of a press.
    if (Graphic* graphic = targetGraphic())
        graphic->SetTint(!IsInteractable() ? disabled : isPressed() ? pressedTint : normal);
}

void Selectable::OnDisabled() {
    pointerDown = pointerInside = false;
    ApplyTint();
}

// Groups above may change without telling their controls.
void Selectable::OnLateUpdate() {
    ApplyTint();
}

void Selectable::OnPress(PointerEvent&) {
    pointerDown = IsInteractable();
    ApplyTint();
}

void Selectable::OnRelease(PointerEvent&) {
    pointerDown = false;
    ApplyTint();
}

void Selectable::OnHoverEnter(PointerEvent&) {
    pointerInside = true;
    ApplyTint();
}

void Selectable::OnHoverExit(PointerEvent&) {
    // pointerDown stays set, so sliding back onto the control before the release shows it pressed
    // again.
    pointerInside = false;
    ApplyTint();
}

} // namespace engine::ui
