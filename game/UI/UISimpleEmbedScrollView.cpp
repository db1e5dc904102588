/*
 * Decides for each drag movement which of two nested contents moves, and springs the inner one
 * back after a pull past an end. OnDragMove marks such a pull in a temp flag; OnDragEnd turns the
 * mark into a start flag, so the spring back in OnUpdate waits for the release.
 */
#include "UI/UISimpleEmbedScrollView.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

float UISimpleEmbedScrollView::EndPosition() const {
    // With the default sizes a list 3000 high ends at 3000 - 2010 + 230 = 1220.
    const float height = inContent ? inContent->size().y : 0;
    return height - static_cast<float>(SelfHeight) + static_cast<float>(BottomHeight);
}

void UISimpleEmbedScrollView::OnDragBegin(engine::ui::PointerEvent& event) {
    currentPoint = event.position.y;
}

void UISimpleEmbedScrollView::OnDragMove(engine::ui::PointerEvent& event) {
    auto* outer = outContent.get();
    auto* inner = inContent.get();
    // Gives the direction alone; the distance comes from event.delta.
    const float d = currentPoint - event.position.y;
    if (d == 0 || !outer || !inner)
        return;
    const float dy = event.delta.y;
    const float o = outer->anchoredPosition().y;
    const float i = inner->anchoredPosition().y;
    const float h = inner->size().y;
    const float top = static_cast<float>(TopHeight);
    const bool fits = h < static_cast<float>(SelfHeight);
    // position.y has fallen: a scrolled list returns to its top first, then the header comes back,
    // and past that the list is pulled. An outer content at 20 with a delta of -50 stops at 0.
    if (d > 0) {
        if (o <= 0) {
            inner->SetAnchoredPosition({0, i + dy * reboundRatio});
            tempTopRebound = true;
        } else if (!fits && i > 0) {
            inner->SetAnchoredPosition({0, i + dy});
        } else {
            outer->SetAnchoredPosition({0, engine::Clamp(o + dy, 0, top)});
        }
    } else {
        // The other way the header leaves first, and the list moves once the outer content has
        // reached TopHeight.
        if (o < top) {
            outer->SetAnchoredPosition({0, engine::Clamp(o + dy, 0, top)});
        } else if (fits) {
            // a short list stays where it is
        } else if (i < EndPosition()) {
            inner->SetAnchoredPosition({0, i + dy});
        } else {
            inner->SetAnchoredPosition({0, i + dy * reboundRatio});
            tempBottomRebound = true;
        }
    }
    currentPoint = event.position.y;
}

void UISimpleEmbedScrollView::OnDragEnd(engine::ui::PointerEvent&) {
    if (tempTopRebound) {
        tempTopRebound = false;
        startTopRebound = true;
    }
    if (tempBottomRebound) {
        tempBottomRebound = false;
        startBottomRebound = true;
    }
}

void UISimpleEmbedScrollView::OnUpdate() {
    auto* inner = inContent.get();
    if (!inner)
        return;
    if (startTopRebound) {
        const engine::Vec2 at = engine::MoveTowards(inner->anchoredPosition(), {0, 0}, rebound);
        inner->SetAnchoredPosition(at);
        // The exact test relies on MoveTowards landing on its target in the last step.
        if (at.y == 0)
            startTopRebound = false;
    }
    if (startBottomRebound) {
        const float end = EndPosition();
        const engine::Vec2 at = engine::MoveTowards(inner->anchoredPosition(), {0, end}, rebound);
        inner->SetAnchoredPosition(at);
        if (at.y == end) {
            startBottomRebound = false;
            UpDateContent();
        }
    }
}

void UISimpleEmbedScrollView::UpDateContent() {
    engine::Log::Debug("UpDateContent");
}
