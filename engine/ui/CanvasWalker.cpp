/*
 * Goes through a root canvas's objects depth first and calls the visitor with a GraphicPlace for
 * the graphics it finds. Canvas, sort order and clip travel down in a State passed by value, so a
 * change made at one object reaches its subtree but not its siblings. The sequence counter is
 * passed by reference instead and keeps rising through the whole walk. HitTest uses the same walk,
 * so it ranks graphics by the same order and sequence that drawing receives.
 */
#include "engine/ui/CanvasWalker.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputBlockGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

namespace {

constexpr float kFar = 1e9f;
constexpr Rect kUnclipped{-kFar, -kFar, 2 * kFar, 2 * kFar};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a size of zero, not a negative one: x ranges 0 to 10 and 20
    // to 30 give x 20, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Sequences of different root canvases never meet: each canvas gets its own range.
constexpr int kSequenceBits = 40;

} // namespace

void CanvasWalker::Walk(Canvas& root, const Visitor& visit) {
    State state;
    state.canvas = &root;
    state.sortingOrder = root.sortOrder();
    state.clip = kUnclipped;
    state.place.scaleFactor = root.scaleFactor();
    // Creation order fills the bits from 40 up and the graphics count in those below. At equal
    // sort order, a root created later therefore has the higher sequences.
    std::uint64_t counter = root.creationOrder() << kSequenceBits;
    Visit(root.sceneObject(), root.LocalRect(), root.RootMatrix(), state, counter, visit);
}

void CanvasWalker::Visit(SceneObject& object, const Rect& rect, const Mat4& toPixel, State state,
                         std::uint64_t& counter, const Visitor& visit) {
    // The root's own object also has a Canvas; comparing with state.canvas keeps it from being
    // taken for a nested one.
    if (auto* nested = object.GetComponent<Canvas>(); nested && nested != state.canvas) {
        if (!nested->enabled())
            return;
        state.canvas = nested;
        if (nested->overrideSorting())
            state.sortingOrder = nested->sortOrder();
    }
    // Comes before the graphics loop, so a mask clips its own object's graphics as well as its
    // children. Masks inside masks can only shrink the clip.
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled())
        state.clip = Intersect(state.clip, Graphic::PixelBounds(toPixel, rect));

    for (const auto& component : object.allComponents()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || graphic->IsDestroyed() || !graphic->enabled())
            continue;
        GraphicPlace place = state.place;
        place.toPixel = toPixel;
        place.rect = rect;
        // Bleed widens the rectangle at both ends: y 0 and height 100, with 10 below and 20 above,
        // become y -10 and height 130.
        place.rect.y -= graphic->bleedBottomUnits();
        place.rect.height += graphic->bleedTopUnits() + graphic->bleedBottomUnits();
        place.clip = state.clip;
        place.sortingOrder = state.sortingOrder;
        place.sequence = (counter += 4);
        place.canvas = state.canvas;
        visit(*graphic, place);
    }

    Transform& transform = object.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        SceneObject& child = transform.GetChild(i).sceneObject();
        if (!child.activeSelf() || child.IsDestroyed())
            continue;
        // A child without a RectTransform passes an empty rectangle on to its own children.
        Rect childRect{};
        if (auto* layout = child.GetComponent<RectTransform>()) {
            // Has to run before the matrix below is built, because that reads the local position.
            layout->SyncPosition(rect);
            childRect = layout->RectIn(rect);
        }
        const Transform& t = child.transform();
        const Mat4 childToPixel = toPixel * Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
        Visit(child, childRect, childToPixel, state, counter, visit);
    }
}

Graphic* CanvasWalker::HitTest(Vec2 pixel) {
    Graphic* best = nullptr;
    int bestOrder = 0;
    std::uint64_t bestSequence = 0;
    const auto canvases = Canvas::All(); // a copy: nothing here may add canvases, but be safe
    for (Canvas* canvas : canvases) {
        if (canvas->IsDestroyed() || !canvas->isActiveAndEnabled() || !canvas->IsRoot() ||
            !canvas->drawsToScreen())
            continue;
        Walk(*canvas, [&](Graphic& graphic, const GraphicPlace& place) {
            if (!graphic.hitTarget() || !place.canvas->hitTesting() || !place.clip.Contains(pixel))
                return;
            // Rank is compared first, so the pixel test and the group lookup run only for a
            // graphic that would win. One that fails them leaves the earlier best in place, and
            // the pointer goes through to it.
            const bool above = !best || place.sortingOrder > bestOrder ||
                               (place.sortingOrder == bestOrder && place.sequence > bestSequence);
            if (!above || !graphic.HitsPixel(place, pixel) ||
                !InputBlockGroup::AllowsPointer(graphic.sceneObject()))
                return;
            best = &graphic;
            bestOrder = place.sortingOrder;
            bestSequence = place.sequence;
        });
    }
    return best;
}

} // namespace engine::ui
