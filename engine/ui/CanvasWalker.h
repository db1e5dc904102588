#pragma once
// Walks a root canvas's tree once, top-down, in drawing order: every active, enabled
// graphic is handed to a visitor with its place (pixel matrix, rectangle, mask clip,
// sort order, sequence). Layout positions are brought up to date on the way. Used by
// drawing, by pointer hit testing and by measurements.

#include "engine/ui/Graphic.h"

#include <functional>

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Canvas;

class CanvasWalker {
public:
    using Visitor = std::function<void(Graphic& graphic, const GraphicPlace& place)>;

    static void Walk(Canvas& root, const Visitor& visit);
    // The topmost graphic that takes the pixel (target pixels, y up) over every root
    // canvas drawn to the screen, respecting hit-target flags, canvases' hit testing,
    // masks and input-blocking groups; null when none does.
    static Graphic* HitTest(Vec2 pixel);

private:
    struct State {
        GraphicPlace place;
        const Canvas* canvas = nullptr;
        int sortingOrder = 0;
        Rect clip;
    };
    static void Visit(SceneObject& object, const Rect& rect, const Mat4& toPixel, State state,
                      std::uint64_t& counter, const Visitor& visit);
};

} // namespace engine::ui
