#pragma once
// The stock scroll view: drags move a content rectangle inside a viewport (the view's
// own rectangle unless another is set; put a RectMask on it to clip). The content is an
// unscaled child of the viewport and moves by its anchoredPosition.
//
//   bounds      Free: anywhere; Clamped: the content always covers the viewport; Elastic
//               (default): dragging past an end stretches with growing resistance and
//               the content springs back after the release (elasticity: the spring's
//               smoothing time in seconds).
//   inertia     after a release the content keeps the drag's velocity, slowing by the
//               deceleration rate (the fraction of the velocity left after one second),
//               and stops below 1 unit per second. A press stops it at once.
//   normalized  per axis, 0 at the left/bottom end and 1 at the right/top end, beyond
//               while overscrolled; onValueChanged hears it whenever the content or the
//               bounds moved during a frame.
//
// A disabled scroll view ignores drags. Children that handle drags themselves (an item
// that can also be pulled out of the list) pass begin/move/end on by calling the view's
// drag handlers (ScrollView::Above finds it).

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class RectTransform;

enum class ScrollBounds { Free, Elastic, Clamped };

class ScrollView : public Component, public DragHandler {
public:
    Listeners<Vec2> onValueChanged;

    RectTransform* content() const { return contentRect.get(); }
    void SetContent(RectTransform* value);
    RectTransform* viewport() const;
    void SetViewport(RectTransform* value);
    bool horizontal() const { return moveX; }
    void SetHorizontal(bool value) { moveX = value; }
    bool vertical() const { return moveY; }
    void SetVertical(bool value) { moveY = value; }
    ScrollBounds bounds() const { return boundsMode; }
    void SetBounds(ScrollBounds value) { boundsMode = value; }
    float elasticity() const { return springTime; }
    void SetElasticity(float seconds) { springTime = seconds; }
    bool inertia() const { return keepsMoving; }
    void SetInertia(bool value) { keepsMoving = value; }
    float decelerationRate() const { return deceleration; }
    void SetDecelerationRate(float value) { deceleration = value; }

    Vec2 velocity() const { return speed; }
    void SetVelocity(Vec2 value) { speed = value; }
    void StopMovement() { speed = {}; }
    bool isDragging() const { return dragging; }

    Vec2 normalizedPosition() const { return {NormalizedAt(0), NormalizedAt(1)}; }
    void SetNormalizedPosition(Vec2 value);
    float horizontalNormalizedPosition() const { return NormalizedAt(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAt(0, value); }
    float verticalNormalizedPosition() const { return NormalizedAt(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAt(1, value); }

    void OnDragPrepare(PointerEvent& event) override;
    void OnDragBegin(PointerEvent& event) override;
    void OnDragMove(PointerEvent& event) override;
    void OnDragEnd(PointerEvent& event) override;
    void OnLateUpdate() override;
    void OnDisabled() override;

    // The nearest scroll view above `child` (not on it), for handlers that pass drags
    // on; null when none. A disabled one is found too (and ignores what it is passed).
    static ScrollView* Above(SceneObject& child);

private:
    struct Box {
        Vec2 min, max;
        bool operator==(const Box&) const = default;
    };
    Box ViewBox() const;
    Box ContentBox() const;
    Vec2 OffsetFor(Vec2 delta) const;
    float NormalizedAt(int axis) const;
    void SetNormalizedAt(int axis, float value);
    void MoveContent(Vec2 position);
    void Settle(float dt);
    void NotifyIfMoved();

    Ref<RectTransform> contentRect;
    Ref<RectTransform> viewportRect;
    bool moveX = true;
    bool moveY = true;
    ScrollBounds boundsMode = ScrollBounds::Elastic;
    float springTime = 0.1f;
    bool keepsMoving = true;
    float deceleration = 0.135f;

    Vec2 speed{};
    bool dragging = false;
    Vec2 cursorStart{};
    Vec2 contentStart{};
    bool hasPrevious = false;
    Vec2 previousPosition{};
    Box previousContent{};
    Box previousView{};
};

} // namespace engine::ui
