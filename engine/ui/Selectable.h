#pragma once
// Base of the controls a player presses (Button, Toggle): interactable or not (its own
// flag and the input-blocking groups above it), and a target graphic tinted by state:
// normal, pressed (held down with the pointer on it) or disabled.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class Graphic;

class Selectable : public Component, public PressHandler, public HoverHandler {
public:
    bool interactable() const { return canInteract; }
    void SetInteractable(bool value);
    // Its own flag and every input-blocking group above it allow interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pointerDown && pointerInside; }

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    Color normalColor() const { return normal; }
    Color pressedColor() const { return pressedTint; }
    Color disabledColor() const { return disabled; }
    void SetColors(Color normalTint, Color pressedTint, Color disabledTint);

    void OnDisabled() override;
    void OnLateUpdate() override;
    void OnPress(PointerEvent& event) override;
    void OnRelease(PointerEvent& event) override;
    void OnHoverEnter(PointerEvent& event) override;
    void OnHoverExit(PointerEvent& event) override;

protected:
    void ApplyTint();

private:
    bool canInteract = true;
    bool pointerDown = false;
    bool pointerInside = false;
    Ref<Graphic> target;
    bool targetChosen = false;
    Color normal{1, 1, 1, 1};
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

} // namespace engine::ui
