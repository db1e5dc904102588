#pragma once
// A vertical two-level scroll: the outer content carries a header that scrolls away
// first (its y runs from 0, header shown, to TopHeight), then the inner content (the
// list shown now) scrolls from 0 (its top) to E = its height - SelfHeight + BottomHeight.
// Pulling past either end moves the list by reboundRatio of the finger's movement, and
// after the release it springs back at no more than `rebound` units a frame; the spring
// back at the end of the list calls UpDateContent (a subclass loads its next page).
//
// Pointer movements (pixels) are added to layout positions as they are.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <string>

class UISimpleEmbedScrollView : public engine::Component, public engine::ui::DragHandler {
public:
    std::string itemTemplate;
    std::string contentItem;
    engine::Ref<engine::ui::RectTransform> outContent;
    engine::Ref<engine::ui::RectTransform> inContent;
    std::int32_t TopHeight = 510;
    std::int32_t BottomHeight = 230;
    std::int32_t SelfHeight = 2010;
    float rebound = 50;
    float reboundRatio = 0.3f;

    void OnDragBegin(engine::ui::PointerEvent& event) override;
    void OnDragMove(engine::ui::PointerEvent& event) override;
    void OnDragEnd(engine::ui::PointerEvent& event) override;
    void OnUpdate() override;

    // The end position E of the inner list.
    float EndPosition() const;
    bool isRebounding() const { return startTopRebound || startBottomRebound; }

protected:
    virtual void UpDateContent();

private:
    float currentPoint = 0;
    bool startTopRebound = false;
    bool startBottomRebound = false;
    bool tempTopRebound = false;
    bool tempBottomRebound = false;
};
