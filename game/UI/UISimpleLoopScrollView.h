#pragma once
// A horizontal carousel over a fixed ring of slots. The centre item is shown at full
// size, items further out smaller; a drag longer than switchingDistance (screen pixels)
// shifts every item one slot left or right, wrapping round the ring, and on release
// every item glides back into its slot. Items are the view object's only children, and
// their sibling order is the drawing order (the centre item last, on top).
//
// A drag that starts mostly vertical (more movement in y than in x when it begins) is
// not the carousel's: it goes to the nearest drag handler above the view (the page's
// scroll), so the page scrolls from a finger on the banners.
//
// The item template must be anchored at the view's pivot, so an item's anchored
// position is its slot position. A subclass fills each new item with its record
// (FillItem); the view never creates or destroys items after CreateTitleItem.

#include "Shared/ServerRecords.h"
#include "UI/UISimpleLoopScrollViewItem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

class UISimpleLoopScrollView : public engine::Component, public engine::ui::DragHandler {
public:
    std::string itemTemplate;
    float interval = 900;
    float switchingDistance = 500;
    float dynamicRebound = 30;
    float staticRebound = 10;

    // Builds the ring for the banner records, once.
    void CreateTitleItem(const TopBanners& banners);

    // Slot positions in ascending order, and the scales in the order SortItem walks the
    // ring (centre first, then leftwards), for `number` items.
    static void InitItemData(int number, float interval, std::vector<float>& positions,
                             std::vector<float>& scales);

    const std::vector<engine::Ref<engine::ui::RectTransform>>& items() const { return itemList; }

    void OnDragBegin(engine::ui::PointerEvent& event) override;
    void OnDragMove(engine::ui::PointerEvent& event) override;
    void OnDragEnd(engine::ui::PointerEvent& event) override;

protected:
    virtual void CreateItem(const std::vector<float>& positions, const std::string& item,
                            const TopBanners& banners);
    // Gives a new item its banner record (the j-th from the left).
    virtual void FillItem(engine::SceneObject& item, const JigsawBanner& banner);
    void MovePervious();
    void MoveNext();

    std::vector<engine::Ref<engine::ui::RectTransform>> itemList;

private:
    void InitializedItem();
    void SortItem(const std::vector<float>& scales);
    // The nearest active drag handler on an ancestor, or null.
    engine::ui::DragHandler* OuterHandler() const;
    engine::ui::DragHandler* PassedTo() const;
    void UpdateMove(float deltaX);
    std::vector<UISimpleLoopScrollViewItem*> Items() const;

    float currentPoint = 0;
    // The component a vertical drag was passed to, while that drag lasts.
    engine::Ref<engine::Component> passed;
    bool passing = false;
};
