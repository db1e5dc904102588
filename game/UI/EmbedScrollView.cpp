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
    if (outer->verticalNormalizedPosition() <= 0) {
        outer->SetEnabled(false);
        inner->SetEnabled(true);
    } else if (inner->verticalNormalizedPosition() > 1) {
        inner->SetEnabled(false);
        outer->SetEnabled(true);
    }
}

void EmbedScrollView::OnDragEnd(engine::ui::PointerEvent& event) {
    if (auto* outer = outScroll.get())
        outer->OnDragEnd(event);
}
