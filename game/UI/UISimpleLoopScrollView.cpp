/*
 * Builds a ring of banner slots and moves the banners round it. CreateTitleItem creates the items
 * from left to right, links them as neighbours and then sorts them for drawing; from then on the
 * links hold the ring, since the sibling order no longer follows the positions. A drag is either
 * passed to an outer handler for its whole length or moves the items with the finger, shifting
 * their slots at each threshold. The gliding itself happens in the items' own updates.
 */
#include "UI/UISimpleLoopScrollView.h"

#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

void UISimpleLoopScrollView::CreateTitleItem(const TopBanners& banners) {
    std::vector<float> positions;
    std::vector<float> scales;
    InitItemData(static_cast<int>(banners.banner.size()), interval, positions, scales);
    CreateItem(positions, itemTemplate, banners);
    // SortItem computes (m - 1) / 2 on an unsigned count and fetches that child, so it must not
    // run on an empty ring.
    if (itemList.empty())
        return;
    InitializedItem();
    SortItem(scales);
}

// Item i lies k = (i + 1) / 2 slots from the centre, even i to the left and odd i to the right.
// Five items at interval 900 give -1800, -900, 0, 900, 1800 and the scales 1, 0.9, 0.8, 0.8, 0.9:
// leftwards from the centre, then in from the right end. With four, the extra item is on the
// right: -900, 0, 900, 1800.
void UISimpleLoopScrollView::InitItemData(int number, float interval, std::vector<float>& positions,
                                          std::vector<float>& scales) {
    positions.clear();
    scales.clear();
    if (number <= 0)
        return;
    std::vector<float> scaleOf(static_cast<std::size_t>(number));
    for (int i = 0; i < number; ++i) {
        const int k = (i + 1) / 2;
        positions.push_back(i % 2 == 0 ? -interval * static_cast<float>(k)
                                       : interval * static_cast<float>(k));
        scaleOf[static_cast<std::size_t>(i)] =
            1.0f - (0.5f / static_cast<float>(number)) * static_cast<float>(k);
    }
    std::sort(positions.begin(), positions.end());
    for (int i = 0; i < number; i += 2)
        scales.push_back(scaleOf[static_cast<std::size_t>(i)]);
    for (int i = number % 2 == 1 ? number - 2 : number - 1; i >= 1; i -= 2)
        scales.push_back(scaleOf[static_cast<std::size_t>(i)]);
}

void UISimpleLoopScrollView::CreateItem(const std::vector<float>& positions, const std::string& item,
                                        const TopBanners& banners) {
    for (std::size_t j = 0; j < positions.size() && j < banners.banner.size(); ++j) {
        auto object = engine::Resources::Instantiate(item, &sceneObject().transform());
        if (!object)
            return;
        const float position = positions[j];
        object->SetName(std::to_string(static_cast<int>(position)));
        auto* slot = object->GetComponent<UISimpleLoopScrollViewItem>();
        if (!slot)
            slot = &object->AddComponent<UISimpleLoopScrollViewItem>();
        slot->SetPosition(position);
        slot->SetRebound(dynamicRebound, staticRebound);
        FillItem(*object, banners.banner[j]);
        itemList.push_back(engine::ui::RectTransform::Of(*object).ref<engine::ui::RectTransform>());
    }
}

void UISimpleLoopScrollView::FillItem(engine::SceneObject&, const JigsawBanner&) {}

// Has to run before SortItem, while the child order is still left to right. The two ends link to
// each other, and a lone item links to itself.
void UISimpleLoopScrollView::InitializedItem() {
    auto& transform = sceneObject().transform();
    const std::size_t m = transform.childCount();
    auto at = [&](std::size_t i) {
        return transform.GetChild(i).sceneObject().GetComponent<UISimpleLoopScrollViewItem>();
    };
    for (std::size_t i = 0; i < m; ++i)
        if (auto* item = at(i))
            item->SetLinked(at((i + m - 1) % m), at((i + 1) % m));
}

// Puts each left neighbour in turn at the back, so five items end in the order 900, 1800, -1800,
// -900, 0. The first child is thus the centre's right neighbour, which MovePervious and MoveNext
// rely on and preserve.
void UISimpleLoopScrollView::SortItem(const std::vector<float>& scales) {
    auto& transform = sceneObject().transform();
    const std::size_t m = transform.childCount();
    auto* centre = transform.GetChild((m - 1) / 2).sceneObject().GetComponent<UISimpleLoopScrollViewItem>();
    if (!centre || scales.empty())
        return;
    centre->SetScale(scales[0]);
    centre->sceneObject().transform().SetAsLastSibling();
    UISimpleLoopScrollViewItem* walk = centre;
    for (std::size_t j = 1; j < m && j < scales.size(); ++j) {
        // Follows the links, as the child order changes inside this loop.
        walk = walk->GetPerviousItem();
        if (!walk)
            return;
        walk->SetScale(scales[j]);
        walk->sceneObject().transform().SetAsFirstSibling();
    }
}

std::vector<UISimpleLoopScrollViewItem*> UISimpleLoopScrollView::Items() const {
    std::vector<UISimpleLoopScrollViewItem*> out;
    for (const auto& rect : itemList)
        if (auto* item = rect ? rect->sceneObject().GetComponent<UISimpleLoopScrollViewItem>() : nullptr)
            out.push_back(item);
    return out;
}

engine::ui::DragHandler* UISimpleLoopScrollView::OuterHandler() const {
    for (auto* t = sceneObject().transform().parent(); t; t = t->parent())
        for (const auto& component : t->sceneObject().allComponents())
            if (auto* handler = dynamic_cast<engine::ui::DragHandler*>(component.get());
                handler && component->isActiveAndEnabled() && !component->IsDestroyed())
                return handler;
    return nullptr;
}

// Checks the receiver again for each event, as it may have been disabled or destroyed during the
// drag.
engine::ui::DragHandler* UISimpleLoopScrollView::PassedTo() const {
    auto* component = passed.get();
    return component && component->isActiveAndEnabled() ? dynamic_cast<engine::ui::DragHandler*>(component)
                                                        : nullptr;
}

void UISimpleLoopScrollView::OnDragBegin(engine::ui::PointerEvent& event) {
    passed.reset();
    passing = false;
    const engine::Vec2 moved = event.position - event.pressPosition;
    if (std::abs(moved.y) > std::abs(moved.x))
        if (auto* outer = OuterHandler()) {
            passed = dynamic_cast<engine::Component*>(outer)->ref<engine::Component>();
            passing = true;
            outer->OnDragBegin(event);
            return;
        }
    currentPoint = event.position.x;
}

void UISimpleLoopScrollView::OnDragMove(engine::ui::PointerEvent& event) {
    // The flag stays set even when the receiver is gone, so the rest of that drag is dropped and
    // does not start moving the carousel.
    if (passing) {
        if (auto* outer = PassedTo())
            outer->OnDragMove(event);
        return;
    }
    // Measured from the last shift, so with a threshold of 500 a steady drag of 1000 pixels shifts
    // twice.
    const float d = currentPoint - event.position.x;
    if (d >= switchingDistance) {
        MovePervious();
        currentPoint = event.position.x;
    } else if (d <= -switchingDistance) {
        MoveNext();
        currentPoint = event.position.x;
    } else {
        UpdateMove(event.delta.x);
    }
}

void UISimpleLoopScrollView::OnDragEnd(engine::ui::PointerEvent& event) {
    if (passing) {
        if (auto* outer = PassedTo())
            outer->OnDragEnd(event);
        passed.reset();
        passing = false;
        return;
    }
    for (auto* item : Items())
        item->ResetPoint();
}

void UISimpleLoopScrollView::MovePervious() {
    const auto items = Items();
    if (items.empty())
        return;
    // All items take their targets before any ResetTemp, because they read their neighbours' temp
    // values. In a single loop the slots -900, 0, 900 would collapse: the first item would take
    // 900 and the others would copy it in turn.
    for (auto* item : items)
        item->Pervious();
    for (auto* item : items)
        item->ResetTemp();
    auto& transform = sceneObject().transform();
    // The first child is the right neighbour now moving into the centre, so it goes on top.
    transform.GetChild(0).SetAsLastSibling();
}

void UISimpleLoopScrollView::MoveNext() {
    const auto items = Items();
    if (items.empty())
        return;
    for (auto* item : items)
        item->Next();
    for (auto* item : items)
        item->ResetTemp();
    auto& transform = sceneObject().transform();
    // The old centre becomes the right neighbour and goes first, which leaves the new centre last
    // and on top.
    transform.GetChild(transform.childCount() - 1).SetAsFirstSibling();
}

// Leaves each item's currentPosition alone, so the glide after the release still knows its slot.
void UISimpleLoopScrollView::UpdateMove(float deltaX) {
    for (const auto& rect : itemList)
        if (rect)
            rect->SetAnchoredPosition({rect->anchoredPosition().x + deltaX, 0});
}
