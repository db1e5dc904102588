#pragma once
// Hands drags between two nested stock scroll views: the outer one scrolls until it
// reaches its bottom end, then the inner one takes over; pulling the inner one beyond
// its top gives control back to the outer one. The view that takes over begins its drag
// at the hand-over, so one continuous drag carries on in it. Put it on the object the
// inner list's drags reach (its scroll view's object), with the inner view disabled.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

class EmbedScrollView : public engine::Component, public engine::ui::DragHandler {
public:
    engine::Ref<engine::ui::ScrollView> outScroll;
    engine::Ref<engine::ui::ScrollView> inScroll;

    void OnDragBegin(engine::ui::PointerEvent& event) override;
    void OnDragMove(engine::ui::PointerEvent& event) override;
    void OnDragEnd(engine::ui::PointerEvent& event) override;
};
