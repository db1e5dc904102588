/*
 * Moves a content rectangle under a viewport by drags, glide and spring, working on boxes measured
 * in the viewport's space. Drag handlers place the content directly from the cursor, while
 * OnLateUpdate runs Settle when no drag is active and otherwise measures the drag's velocity for
 * the later glide. OffsetFor supplies the bounds correction to both paths, and MoveContent applies
 * the axis locks. Each late update with content ends in NotifyIfMoved, whose stored position is
 * also the base of the next velocity measurement.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Below these the spring back has arrived (units, units per second).
constexpr float kSettleDistance = 0.01f;
// Arrival needs both limits: content may pass close to its target while still moving fast.
constexpr float kSettleSpeed = 1.0f;
// Inertia stops below this speed (units per second).
constexpr float kStopSpeed = 1.0f;

// Returns a reference so that loops over the axes can write x (axis 0) or y (otherwise) in place.
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content dragged `over` units past an end actually goes: less and less the
// further it is pulled, never more than the view's size.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0)
        return 0;
    // Keeps the sign of `over`. With a view of 500, a pull of 100 gives (1 - 1 / 1.11) * 500,
    // about 49.5 units.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` reaching it in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is set to 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Polynomial approximation of exp(-x), which stays between 0 and 1 for any positive step, so a
    // long frame does not make the spring blow up.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) { // never overshoot
        output = target;
        velocity = 0;
    }
    return output;
}

} // namespace

void ScrollView::SetContent(RectTransform* value) {
    contentRect = value ? value->ref<RectTransform>() : Ref<RectTransform>();
    // The old position belongs to another rectangle; without this the swap would count as movement
    // and, during a drag, as velocity.
    hasPrevious = false;
}

RectTransform* ScrollView::viewport() const {
    if (RectTransform* own = viewportRect.get())
        return own;
    return &RectTransform::Of(sceneObject());
}

void ScrollView::SetViewport(RectTransform* value) {
    viewportRect = value ? value->ref<RectTransform>() : Ref<RectTransform>();
    hasPrevious = false;
}

// The search starts at the parent, so a scroll view on `child` itself is skipped.
ScrollView* ScrollView::Above(SceneObject& child) {
    for (Transform* t = child.transform().parent(); t; t = t->parent())
        if (auto* view = t->sceneObject().GetComponent<ScrollView>())
            return view;
    return nullptr;
}

ScrollView::Box ScrollView::ViewBox() const {
    const Rect r = viewport()->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

// The content's rectangle in the viewport's space; along an axis where it is smaller
// than the view it counts as the view's size, placed by the content's pivot (a short
// list rests at its top when its pivot is at the top).
ScrollView::Box ScrollView::ContentBox() const {
    // With no content the view's own box is returned, which reads as content that fits exactly.
    RectTransform* c = content();
    if (!c)
        return ViewBox();
    // The usual case, content as the viewport's child, stays in exact local values.
    RectTransform* view = viewport();
    Transform* parent = c->transform().parent();
    const Transform& t = c->transform();
    Mat4 toView;
    if (parent == &view->transform()) {
        // The matrix below reads the Transform directly, so a pending anchored position or direct
        // write has to be reconciled first.
        c->SyncPosition(view->rect());
        toView = Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    } else {
        // Content deeper in the hierarchy goes through pixel space: content to pixels, then pixels
        // back to the viewport.
        toView = view->LocalToPixel().Inverse() * c->LocalToPixel();
    }
    const Rect r = c->rect();
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    // All four corners are needed because a rotated rectangle can have its extremes at any of
    // them.
    for (const Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                              Vec2{r.x + r.width, r.y + r.height}}) {
        const Vec3 p = toView.MultiplyPoint({corner.x, corner.y, 0});
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    const Box viewBox = ViewBox();
    for (int axis = 0; axis < 2; ++axis) {
        const float viewSize = At(viewBox.max, axis) - At(viewBox.min, axis);
        const float excess = viewSize - (At(max, axis) - At(min, axis));
        if (excess <= 0)
            continue;
        // Example: view 0..100, content 60..100 with pivot 1. Excess is 60, the centre moves from
        // 80 to 50, and the box becomes 0..100, so content resting at the top needs no correction.
        const float centre = (At(min, axis) + At(max, axis)) / 2 - excess * (At(c->pivot(), axis) - 0.5f);
        At(min, axis) = centre - viewSize / 2;
        At(max, axis) = centre + viewSize / 2;
    }
    return {min, max};
}

// The correction that would bring content moved by `delta` back within the bounds.
Vec2 ScrollView::OffsetFor(Vec2 delta) const {
    Vec2 offset{};
    if (boundsMode == ScrollBounds::Free || !content())
        return offset;
    const Box view = ViewBox();
    Box box = ContentBox();
    // `delta` is relative to where the content is now, not an absolute position.
    box.min = box.min + delta;
    box.max = box.max + delta;
    // ContentBox is at least as large as the view, so one end at most can be open, apart from
    // rounding. Example: view 0..100 and box 10..210 give an offset of -10.
    if (moveX) {
        if (box.min.x > view.min.x)
            offset.x = view.min.x - box.min.x;
        else if (box.max.x < view.max.x)
            offset.x = view.max.x - box.max.x;
    }
    if (moveY) {
        if (box.max.y < view.max.y)
            offset.y = view.max.y - box.max.y;
        else if (box.min.y > view.min.y)
            offset.y = view.min.y - box.min.y;
    }
    return offset;
}

float ScrollView::NormalizedAt(int axis) const {
    const Box view = ViewBox(), box = ContentBox();
    const float contentSize = At(box.max, axis) - At(box.min, axis);
    const float viewSize = At(view.max, axis) - At(view.min, axis);
    // No hidden length to divide by, so the result is just one end or the other.
    if (contentSize <= viewSize)
        return At(view.min, axis) > At(box.min, axis) ? 1.0f : 0.0f;
    // Example: view 0..100 and box -50..250 give 50 / 200 = 0.25.
    return (At(view.min, axis) - At(box.min, axis)) / (contentSize - viewSize);
}

void ScrollView::SetNormalizedAt(int axis, float value) {
    RectTransform* c = content();
    if (!c)
        return;
    const Box view = ViewBox(), box = ContentBox();
    const float hidden =
        std::max(0.0f, (At(box.max, axis) - At(box.min, axis)) - (At(view.max, axis) - At(view.min, axis)));
    Vec2 position = c->anchoredPosition();
    // Puts the box's lower end `value * hidden` below the view's: with 200 hidden, 0.25 places it
    // 50 units before the view starts. Neither the axis locks nor the bounds mode are consulted
    // here.
    At(position, axis) += At(view.min, axis) - value * hidden - At(box.min, axis);
    c->SetAnchoredPosition(position);
}

void ScrollView::SetNormalizedPosition(Vec2 value) {
    SetNormalizedAt(0, value.x);
    SetNormalizedAt(1, value.y);
}

// Content must be set; callers check it. A locked axis keeps its current coordinate, whatever was
// asked for.
void ScrollView::MoveContent(Vec2 position) {
    RectTransform* c = content();
    const Vec2 current = c->anchoredPosition();
    if (!moveX)
        position.x = current.x;
    if (!moveY)
        position.y = current.y;
    if (!(position == current))
        c->SetAnchoredPosition(position);
}

void ScrollView::OnDragPrepare(PointerEvent&) {
    // Stops the glide only; content past an elastic end still springs back until OnDragBegin
    // accepts the drag.
    speed = {};
}

void ScrollView::OnDragBegin(PointerEvent& event) {
    if (!isActiveAndEnabled() || !content() || !viewport()->PixelToLocal(event.position, cursorStart))
        return;
    // Moves are computed from these two fixed start points, not from the previous move, so
    // resistance does not compound from event to event.
    contentStart = content()->anchoredPosition();
    dragging = true;
}

void ScrollView::OnDragMove(PointerEvent& event) {
    Vec2 cursor;
    if (!dragging || !isActiveAndEnabled() || !content() || !viewport()->PixelToLocal(event.position, cursor))
        return;
    Vec2 position = contentStart + (cursor - cursorStart);
    // The wanted position is turned into a distance from the current one, since OffsetFor measures
    // the content where it now stands.
    const Vec2 offset = OffsetFor(position - content()->anchoredPosition());
    position = position + offset;
    // The position is at the bound by now; this lets part of the overshoot back in. In a 500 unit
    // view, 100 past an end has offset -100 and finishes about 49.5 past it.
    if (boundsMode == ScrollBounds::Elastic) {
        const Box view = ViewBox();
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), At(view.max, axis) - At(view.min, axis));
    }
    MoveContent(position);
}

void ScrollView::OnDragEnd(PointerEvent&) {
    dragging = false;
}

void ScrollView::OnDisabled() {
    // Later move events are ignored until a new OnDragBegin succeeds.
    dragging = false;
    speed = {};
}

// After a release: spring back past an end, or glide on and slow down.
void ScrollView::Settle(float dt) {
    RectTransform* c = content();
    const Vec2 offset = OffsetFor({});
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float& v = At(speed, axis);
        if (!(axis == 0 ? moveX : moveY)) {
            // Spring and glide share `v`, so content gliding past an elastic end enters the spring
            // with the speed it had.
            v = 0;
        } else if (boundsMode == ScrollBounds::Elastic && std::fabs(At(offset, axis)) > kSettleDistance) {
            const float target = At(position, axis) + At(offset, axis);
            At(position, axis) = SmoothDamp(At(position, axis), target, v, springTime, dt);
            if (std::fabs(At(position, axis) - target) < kSettleDistance && std::fabs(v) < kSettleSpeed) {
                At(position, axis) = target;
                v = 0;
            }
        } else if (keepsMoving) {
            // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a
            // speed of 1000 is 135 after one second, however many frames that took.
            v *= std::pow(deceleration, dt);
            if (std::fabs(v) < kStopSpeed)
                v = 0;
            At(position, axis) += v * dt;
        } else {
            v = 0;
        }
    }
    // The glide above may have crossed an end, so the new position is corrected before it is
    // written.
    if (boundsMode == ScrollBounds::Clamped)
        position = position + OffsetFor(position - c->anchoredPosition());
    MoveContent(position);
}

void ScrollView::OnLateUpdate() {
    RectTransform* c = content();
    if (!c)
        return;
    const float dt = Time::deltaTime();
    const Vec2 offset = OffsetFor({});
    const bool beyond = std::fabs(offset.x) > kSettleDistance || std::fabs(offset.y) > kSettleDistance;
    if (dt > 0 && !dragging && (beyond || !(speed == Vec2{})))
        Settle(dt);
    // Must run before NotifyIfMoved overwrites previousPosition, or the measured velocity would be
    // zero.
    if (dt > 0 && dragging && keepsMoving && hasPrevious) {
        const Vec2 measured = (c->anchoredPosition() - previousPosition) / dt;
        // Smooths out uneven pointer events: a 0.02 s frame takes 20% of the new measurement, and
        // frames of 0.1 s or more take all of it.
        const float blend = std::min(1.0f, dt * 10);
        speed = speed + (measured - speed) * blend;
    }
    NotifyIfMoved();
}

void ScrollView::NotifyIfMoved() {
    const Vec2 position = content()->anchoredPosition();
    const Box box = ContentBox(), view = ViewBox();
    const bool moved = hasPrevious && (!(position == previousPosition) || !(box == previousContent) ||
                                       !(view == previousView));
    // State is stored before listeners run, so content they move is noticed next frame, and a
    // SetContent they make keeps its reset of hasPrevious.
    previousPosition = position;
    previousContent = box;
    previousView = view;
    hasPrevious = true;
    if (moved)
        onValueChanged.Invoke(normalizedPosition());
}

} // namespace engine::ui
