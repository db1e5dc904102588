/*
 * Moves one wheel entry between slots and gives it the look of its slot. Next and Pervious change
 * `slot` and pass it to the private Set, which takes scale and colours from the shared table. Only
 * ResetTemp also sets the position, so an entry that changes slot during a drag stays where the
 * drag left it until release.
 */
#include "Screens/UIDifficultyItem.h"

#include "Screens/UIDifficulty.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void UIDifficultyItem::Set(std::shared_ptr<const Pairs> table, int n, const std::string& label) {
    pairs = std::move(table);
    name = label;
    slot = n;
    if (auto* text = sceneObject().GetComponentInChildren<engine::ui::Text>(true))
        text->SetText(label);
    Set(n);
}

void UIDifficultyItem::Set(int n) {
    if (!pairs)
        return;
    const auto found = pairs->find(n);
    // A slot outside the table leaves the entry's look as it was.
    if (found == pairs->end())
        return;
    sceneObject().transform().SetLocalScale({found->second.scale, found->second.scale, 1});
    // The wheel keeps the slot backgrounds; the item only shows the one of its slot.
    auto* parent = sceneObject().transform().parent();
    auto* wheel = parent ? parent->sceneObject().GetComponent<UIDifficulty>() : nullptr;
    auto* image = sceneObject().GetComponent<engine::ui::Image>();
    if (wheel && image && !wheel->sprites.empty()) {
        const auto index = static_cast<std::size_t>(found->second.sprite);
        // Clamped to the last colour given: with two colours, background 2 uses index 1.
        image->SetColor(wheel->sprites[std::min(index, wheel->sprites.size() - 1)]);
    }
    if (auto* text = sceneObject().GetComponentInChildren<engine::ui::Text>(true))
        text->SetColor(found->second.sprite == 0 ? engine::Color{1, 1, 1, 1}
                                                 : engine::Color::FromBytes(60, 52, 46));
    // UIDifficulty::Centre returns the last child, so the entry reaching slot 0 has to move there.
    if (n == 0)
        sceneObject().transform().SetAsLastSibling();
}

void UIDifficultyItem::Next() {
    ++slot;
    Set(slot);
}

void UIDifficultyItem::Pervious() {
    --slot;
    Set(slot);
}

void UIDifficultyItem::ResetTemp() {
    Set(slot);
    if (!pairs)
        return;
    const auto found = pairs->find(slot);
    if (found != pairs->end())
        engine::ui::RectTransform::Of(sceneObject()).SetAnchoredPosition({found->second.position, 0});
}
