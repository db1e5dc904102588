/*
 * Computes layout rectangles from anchors, pivot and size delta, and converts between local,
 * canvas, pixel and screen space. Sizes are worked out on demand up the parent chain, ending at
 * the root canvas. The position exists twice, as the anchored position and as the Transform's
 * local position; WriteLocal and SyncPosition keep the two in step, with writtenLocal remembering
 * the last agreed value. Setters that change the layout therefore sync first, change the field,
 * then write.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine::ui {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>())
        return *existing;
    return object.AddComponent<RectTransform>();
}

Canvas* RectTransform::canvas() const {
    // Starts at the object itself and passes over disabled canvases, so the nearest enabled one
    // wins.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->sceneObject().GetComponent<Canvas>(); c && c->enabled())
            return c;
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c ? &c->root() : nullptr;
}

Rect RectTransform::ParentRect() const {
    Transform* parent = transform().parent();
    if (!parent)
        return {};
    // A parent without a RectTransform counts as an empty rectangle, which leaves the size delta
    // as the whole size.
    auto* parentRect = parent->sceneObject().GetComponent<RectTransform>();
    return parentRect ? parentRect->rect() : Rect{};
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    const Vec2 span{parentRect.width * (maxAnchor.x - minAnchor.x),
                    parentRect.height * (maxAnchor.y - minAnchor.y)};
    const Vec2 fullSize = span + deltaSize;
    // The origin is the pivot. With a parent 200 wide, anchors 0..1, delta -20 and pivot 0.5, the
    // width is 180 and x is -90.
    return {-fullSize.x * pivotPoint.x, -fullSize.y * pivotPoint.y, fullSize.x, fullSize.y};
}

Rect RectTransform::rect() const {
    if (auto* own = sceneObject().GetComponent<Canvas>(); own && own->enabled() && own->IsRoot())
        return own->LocalRect();
    return RectIn(ParentRect());
}

Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // The point between the anchors at the pivot's fraction: anchors 0.25 and 0.75 with pivot 0.5
    // give 0.5, the middle of the parent.
    const Vec2 anchor = minAnchor + Mul(maxAnchor - minAnchor, pivotPoint);
    return Vec2{parentRect.x, parentRect.y} + Mul(Vec2{parentRect.width, parentRect.height}, anchor);
}

void RectTransform::WriteLocal(const Rect& parentRect) const {
    // Read first so that z, which layout does not control, is kept.
    Vec3 local = transform().localPosition();
    const Vec2 at = AnchorReference(parentRect) + anchored;
    local.x = at.x;
    local.y = at.y;
    transform().SetLocalPosition(local);
    writtenLocal = local;
    synced = true;
}

void RectTransform::SyncPosition(const Rect& parentRect) const {
    const Vec3 local = transform().localPosition();
    // A local position differing from the last one written means someone moved the Transform
    // directly; that move wins and becomes the new anchored position. Otherwise the anchored
    // position wins and is written again, which follows changes of the parent's rectangle.
    if (synced && !(local == writtenLocal)) {
        anchored = Vec2{local.x, local.y} - AnchorReference(parentRect);
        writtenLocal = local;
        return;
    }
    WriteLocal(parentRect);
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored;
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    anchored = value;
    WriteLocal(ParentRect());
}

void RectTransform::SetAnchorMin(Vec2 value) {
    SetAnchors(value, maxAnchor);
}

void RectTransform::SetAnchorMax(Vec2 value) {
    SetAnchors(minAnchor, value);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // An outside move has to be read against the old anchors; after they change, the same local
    // position would give another anchored position.
    Sync();
    minAnchor = min;
    maxAnchor = max;
    WriteLocal(ParentRect());
}

void RectTransform::SetPivot(Vec2 value) {
    Sync();
    pivotPoint = value;
    WriteLocal(ParentRect());
}

void RectTransform::SetSizeDelta(Vec2 value) {
    Sync();
    deltaSize = value;
    WriteLocal(ParentRect());
}

Vec2 RectTransform::size() const {
    const Rect r = rect();
    return {r.width, r.height};
}

void RectTransform::SetSize(Vec2 value) {
    const Rect parent = ParentRect();
    const Vec2 span{parent.width * (maxAnchor.x - minAnchor.x), parent.height * (maxAnchor.y - minAnchor.y)};
    // Only the part not supplied by the anchors is stored: 150 wide in a parent of 200 with
    // anchors 0..1 gives a delta of -50.
    SetSizeDelta(value - span);
}

Vec2 RectTransform::offsetMin() const {
    const Vec2 pos = anchoredPosition();
    return pos - Mul(deltaSize, pivotPoint);
}

Vec2 RectTransform::offsetMax() const {
    const Vec2 pos = anchoredPosition();
    return pos + Mul(deltaSize, Vec2{1 - pivotPoint.x, 1 - pivotPoint.y});
}

// Moving one corner keeps the other where it is.
void RectTransform::SetOffsetMin(Vec2 value) {
    // offsetMin() also syncs, so `anchored` is current below. With delta 100, pivot 0.5 and
    // position 0, moving the corner from -50 to -40 gives delta 90 and position 5, and the other
    // corner stays at 50.
    const Vec2 change = value - offsetMin();
    deltaSize = deltaSize - change;
    SetAnchoredPosition(anchored + Mul(change, Vec2{1 - pivotPoint.x, 1 - pivotPoint.y}));
}

void RectTransform::SetOffsetMax(Vec2 value) {
    const Vec2 change = value - offsetMax();
    deltaSize = deltaSize + change;
    SetAnchoredPosition(anchored + Mul(change, pivotPoint));
}

void RectTransform::StretchToParent() {
    minAnchor = {0, 0};
    maxAnchor = {1, 1};
    deltaSize = {0, 0};
    transform().SetLocalScale({1, 1, 1});
    SetAnchoredPosition({0, 0});
}

Mat4 RectTransform::LocalToPixel() const {
    if (auto* own = sceneObject().GetComponent<Canvas>(); own && own->enabled() && own->IsRoot())
        return own->RootMatrix();
    // Must precede reading the local position, which may be stale after a layout change. The
    // recursion then applies each parent's matrix up to the root canvas, or stops at a parent
    // without a RectTransform.
    Sync();
    const Transform& t = transform();
    const Mat4 local = Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    Transform* parent = t.parent();
    auto* parentRect = parent ? parent->sceneObject().GetComponent<RectTransform>() : nullptr;
    return parentRect ? parentRect->LocalToPixel() * local : local;
}

Rect RectTransform::canvasRect() const {
    Canvas* root = rootCanvas();
    if (!root)
        return {};
    const Rect pixels = TransformedBounds(LocalToPixel(), rect());
    const Rect area = root->pixelRect();
    const float scale = root->scaleFactor();
    // Relative to the canvas's corner and in its units: pixel x 300 with the area starting at 100
    // and scale 2 gives 100.
    return {(pixels.x - area.x) / scale, (pixels.y - area.y) / scale, pixels.width / scale,
            pixels.height / scale};
}

Rect RectTransform::screenRect() const {
    Canvas* root = rootCanvas();
    if (!root)
        return {};
    const Rect pixels = TransformedBounds(LocalToPixel(), rect());
    // Flips to y down, measured to the top edge: y 100 and height 50 on a target 1000 high give
    // 850.
    return {pixels.x, root->targetHeight() - pixels.y - pixels.height, pixels.width, pixels.height};
}

bool RectTransform::PixelToLocal(Vec2 pixel, Vec2& local) const {
    // On failure `local` is left untouched, so callers must check the result before using it.
    if (!rootCanvas())
        return false;
    const Vec3 p = LocalToPixel().Inverse().MultiplyPoint({pixel.x, pixel.y, 0});
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
    Canvas* root = rootCanvas();
    return root && PixelToLocal({screen.x, root->targetHeight() - screen.y}, local);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

} // namespace engine::ui
