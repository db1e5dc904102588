#pragma once
// The piece-count wheel: its entries lie side by side, `positionInterval` apart, the
// chosen one in the centre at full size and the others smaller with distance. A drag of
// `switchingDistance` screen pixels moves the wheel by one entry; it stops with the first
// or the last entry in the centre (it does not wrap), and on release every entry jumps
// back into its slot. The centre entry is always the wheel object's last child.

#include "Screens/UIDifficultyItem.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/DragHandler.h"

#include <memory>
#include <string>
#include <vector>

class UIDifficulty : public engine::Component, public engine::ui::DragHandler {
public:
    std::string itemTemplate;
    std::vector<std::string> number;
    // Backgrounds of the centre, of its neighbours and of all other entries.
    std::vector<engine::Color> sprites;
    float positionInterval = 150;
    float switchingDistance = 100;

    void OnEnabled() override;
    void OnDragBegin(engine::ui::PointerEvent& event) override;
    void OnDragMove(engine::ui::PointerEvent& event) override;
    void OnDragEnd(engine::ui::PointerEvent& event) override;

    const std::vector<engine::Ref<UIDifficultyItem>>& items() const { return itemList; }
    const UIDifficultyItem::Pairs& slots() const { return *pairs; }
    // The entry in the centre (the last child), or null before the set-up.
    UIDifficultyItem* Centre() const;

protected:
    std::vector<engine::Ref<UIDifficultyItem>> itemList;

private:
    void SetUp();
    void MovePervious();
    void MoveNext();
    void UpdateMove(float deltaX);

    std::shared_ptr<UIDifficultyItem::Pairs> pairs = std::make_shared<UIDifficultyItem::Pairs>();
    float currentPoint = 0;
    float min = 0;
    float max = 0;
    int count = 0;
    bool built = false;
};
