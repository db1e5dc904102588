#pragma once
// Keeps a layout rectangle clear of the screen's unsafe rows (the display cut-out and
// status bar at the top, the gesture bar at the bottom: Application::safeArea()), or
// lets a background reach into them.
//
// - Inset: the rectangle's top edge moves down by the top rows and its bottom edge up by
//   the bottom rows; put on the holders of buttons and text, so nothing a player must
//   read or tap lies under the notch or the gesture bar.
// - Bleed: for backgrounds and scrims flush with an inset holder's edge: the object's
//   graphics are drawn out to the screen's edge past each edge anchored to the holder's
//   top (or bottom), while its children keep the rectangle's layout and stay clear.
// - Outset: the opposite of Inset, for a holder inside an inset one whose children are
//   placed against the screen's own edges (a panel resting just off the screen).
// Applied when the object is shown and again whenever the safe area or the canvas scale
// changes, from the rectangle's own layout.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class SafeArea : public Component {
public:
    enum class Mode { Inset, Bleed, Outset };

    void SetMode(Mode value);
    Mode mode() const { return fit; }

    void OnEnabled() override { Apply(); }
    void OnLateUpdate() override { Apply(); }
    // Moves the edges now.
    void Apply();

private:
    Mode fit = Mode::Inset;
    bool haveBase = false;
    Vec2 baseMin, baseMax;
    float appliedTop = -1, appliedBottom = -1;
};

} // namespace engine::ui
