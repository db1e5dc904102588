#pragma once
// The layout rectangle of a UI element, relative to its parent's rectangle.
//
// Anchors (min, max; 0..1 of the parent's rectangle) say which part of the parent the
// element follows; the pivot (0..1 of the element) is the point the element is placed,
// scaled and rotated by; anchoredPosition is the pivot's offset from the anchor point;
// sizeDelta is the size beyond the anchors' span (the plain size when both anchors are
// equal). Units are canvas units (layout units), y upwards.
//
// The object's Transform keeps the pivot's local position relative to the parent's
// pivot, so tweens and code that move the Transform move the element. Layout keeps
// anchoredPosition when the parent's rectangle changes (a new screen size); a local
// position written to the Transform directly is taken over as the new anchored position.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
public:
    // The object's RectTransform, added if it has none.
    static RectTransform& Of(SceneObject& object);

    Vec2 anchorMin() const { return minAnchor; }
    Vec2 anchorMax() const { return maxAnchor; }
    Vec2 pivot() const { return pivotPoint; }
    Vec2 sizeDelta() const { return deltaSize; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 value);
    void SetSizeDelta(Vec2 value);
    void SetAnchoredPosition(Vec2 value);
    // Size in canvas units (anchors' span plus sizeDelta). Setting keeps the anchors.
    Vec2 size() const;
    void SetSize(Vec2 value);
    // The rectangle's corners as offsets from the anchor corners (lower-left corner from
    // anchorMin, upper-right corner from anchorMax).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    // Anchors over the whole parent, no offsets, position 0, scale 1.
    void StretchToParent();

    // The rectangle in its own space (origin at the pivot).
    Rect rect() const;
    // Bounding box in the root canvas's units, origin at the canvas's lower-left corner.
    Rect canvasRect() const;
    // Bounding box in screen pixels, y DOWN from the top-left corner (as Input).
    Rect screenRect() const;
    // Own space -> pixels of the canvas's target, y up (gl_FragCoord's space).
    Mat4 LocalToPixel() const;
    // A point in the canvas's pixel space (y up) / a screen point (y down) as a point
    // of this rectangle's own space. False when the element is not under a canvas.
    bool PixelToLocal(Vec2 pixel, Vec2& local) const;
    bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // The nearest enabled canvas on this object or above it, and the root one.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // Layout use: the rectangle inside a parent rectangle, and bringing the Transform's
    // local position in line with anchoredPosition (or taking over a direct write).
    Rect RectIn(const Rect& parentRect) const;
    void SyncPosition(const Rect& parentRect) const;

private:
    Rect ParentRect() const;
    Vec2 AnchorReference(const Rect& parentRect) const;
    void Sync() const { SyncPosition(ParentRect()); }
    void WriteLocal(const Rect& parentRect) const;

    Vec2 minAnchor{0.5f, 0.5f};
    Vec2 maxAnchor{0.5f, 0.5f};
    Vec2 pivotPoint{0.5f, 0.5f};
    Vec2 deltaSize{100, 100};
    mutable Vec2 anchored{};
    mutable Vec3 writtenLocal{};
    mutable bool synced = false;
};

} // namespace engine::ui
