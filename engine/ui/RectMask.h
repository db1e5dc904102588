#pragma once
// Clips the graphics of its object's subtree (its own included) to its rectangle, for
// drawing and for pointer hits: what a scroll view's viewport does not show cannot be
// tapped. Nested masks intersect. Graphics drawn with a custom material are culled
// whole when they lie entirely outside, but are not cut at the edge unless their shader
// reads the clip rectangle.

#include "engine/scene/Component.h"

namespace engine::ui {

class RectMask : public Component {
public:
    void OnCreated() override;
};

} // namespace engine::ui
