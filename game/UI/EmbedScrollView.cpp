#include "UI/EmbedScrollView.h"

void EmbedScrollView::OnDragBegin(engine::ui::PointerEvent& event) {
    if (auto* outer = outScroll.get())
        outer->OnDragBegin(event);
}

void EmbedScrollView::OnDragMove(engine::ui::PointerEvent& event) {
    auto* outer = outScroll.get();
    auto* inner = inScroll.get();
    if (!outer)
        return;
    outer->OnDragMove(event);
    if (!inner)
        return;
    // The view that takes over starts its drag here, so the finger goes on moving the
    // page without lifting. The view in charge decides: the outer one sits at its bottom
    // end all the while the inner one scrolls, so asking it first would never hand back.
    if (inner->enabled()) {
        if (inner->verticalNormalizedPosition() > 1) {
            // A disabled view no longer springs back: it is put at its top first.
            inner->SetVerticalNormalizedPosition(1);
            inner->SetEnabled(false);
            outer->SetEnabled(true);
            outer->OnDragBegin(event);
        }
    } else if (outer->verticalNormalizedPosition() <= 0) {
        outer->SetEnabled(false);
        inner->SetEnabled(true);
        inner->OnDragBegin(event);
    }
}

void EmbedScrollView::OnDragEnd(engine::ui::PointerEvent& event) {
    if (auto* outer = outScroll.get())
        outer->OnDragEnd(event);
}
