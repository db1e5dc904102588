/*
 * Builds the wheel's entries and moves them with the drag. SetUp fills one slot table, shared by
 * the items, and creates an item per label. While dragging, the items either slide a little
 * (UpdateMove) or all change slot together, and OnDragEnd snaps them into place. The slot numbers
 * live in the items, so the ends of the wheel are found by asking the first and last item.
 */
#include "Screens/UIDifficulty.h"

#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <cstdlib>

void UIDifficulty::OnEnabled() {
    if (!built)
        SetUp();
}

void UIDifficulty::SetUp() {
    built = true;
    const int n = static_cast<int>(number.size());
    const float interval = positionInterval;
    pairs->clear();
    // Slots run from -(n - 1) to n - 1, since either end entry can be in the centre. With 5
    // entries 150 apart, slot -1 is at -150 with scale 0.9 and background 1, and slot 4 is at 600
    // with scale 0.6 and background 2.
    for (int k = -(n - 1); k <= n - 1; ++k)
        (*pairs)[k] =
            ScrollDifficultyStruct{static_cast<float>(k) * interval,
                                   1.0f - (0.5f / static_cast<float>(n)) * static_cast<float>(std::abs(k)),
                                   std::min(std::abs(k), 2)};
    min = -static_cast<float>(n - 1) * interval;
    max = static_cast<float>(n - 1) * interval;
    count = n - 1;
    for (int j = 0; j < n; ++j) {
        auto object = engine::Resources::Instantiate(itemTemplate, &sceneObject().transform());
        if (!object)
            return;
        object->SetName(number[static_cast<std::size_t>(j)]);
        auto* item = object->GetComponent<UIDifficultyItem>();
        if (!item)
            item = &object->AddComponent<UIDifficultyItem>();
        item->Set(pairs, j, number[static_cast<std::size_t>(j)]);
        // Each new item goes to the front, so item 0, created first and starting in slot 0, ends
        // as the last child, where Centre looks.
        object->transform().SetAsFirstSibling();
        itemList.push_back(item->ref<UIDifficultyItem>());
    }
    // Set gives an item its scale and colours but no position; ResetTemp places it.
    for (const auto& item : itemList)
        if (item)
            item->ResetTemp();
}

UIDifficultyItem* UIDifficulty::Centre() const {
    auto& transform = sceneObject().transform();
    if (transform.childCount() == 0)
        return nullptr;
    return transform.GetChild(transform.childCount() - 1).sceneObject().GetComponent<UIDifficultyItem>();
}

void UIDifficulty::OnDragBegin(engine::ui::PointerEvent& event) {
    currentPoint = event.position.x;
}

void UIDifficulty::OnDragMove(engine::ui::PointerEvent& event) {
    if (itemList.empty())
        return;
    // Positive when the pointer has gone left. From 500 to 390 gives 110, enough for one step at a
    // distance of 100; currentPoint then becomes 390, so the next step needs another 100 pixels.
    const float d = currentPoint - event.position.x;
    if (d >= switchingDistance) {
        const auto* first = itemList.front().get();
        // The first item at -count means the last one is in the centre: with 5 entries, item 0 in
        // slot -4 puts item 4 in slot 0.
        if (first && first->id() <= -count)
            return;
        MovePervious();
        currentPoint = event.position.x;
    } else if (d <= -switchingDistance) {
        const auto* last = itemList.back().get();
        if (last && last->id() >= count)
            return;
        MoveNext();
        currentPoint = event.position.x;
    } else {
        UpdateMove(event.delta.x);
    }
}

void UIDifficulty::OnDragEnd(engine::ui::PointerEvent&) {
    for (const auto& item : itemList)
        if (item)
            item->ResetTemp();
}

void UIDifficulty::MovePervious() {
    for (const auto& item : itemList)
        if (item)
            item->Pervious();
}

void UIDifficulty::MoveNext() {
    for (const auto& item : itemList)
        if (item)
            item->Next();
}

void UIDifficulty::UpdateMove(float deltaX) {
    for (const auto& item : itemList)
        if (item) {
            auto& rect = engine::ui::RectTransform::Of(item->sceneObject());
            rect.SetAnchoredPosition({engine::Clamp(rect.anchoredPosition().x + deltaX, min, max), 0});
        }
}
