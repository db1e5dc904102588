/*
 * Fills a list with picture cards a page at a time. SetPictures stores ids or found pictures,
 * SetUpdateGroup sets the template and last page, enabling the list creates the first page and
 * UpdatePreviewItem the next. Looking up and sorting wait for Ordered, which does them once per
 * SetPictures. The child count records how far the list has come, so its object must hold nothing
 * but cards.
 */
#include "Screens/UIContent.h"

#include "Screens/UIPreviewItem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

void UIContent::SetPictures(std::shared_ptr<const PictureIndex> index, std::vector<std::string> members) {
    source = std::move(index);
    ids = std::move(members);
    pictures.clear();
    ordered = false;
}

void UIContent::SetPictures(std::shared_ptr<const PictureIndex> index, std::vector<const Picture*> found) {
    source = std::move(index);
    ids.clear();
    pictures = std::move(found);
    ordered = false;
}

void UIContent::SetUpdateGroup(const std::string& item) {
    itemTemplate = item;
    const auto count = static_cast<std::int32_t>(ids.empty() ? pictures.size() : ids.size());
    // Provisional, since ids may repeat or be unknown; Ordered works it out again from the
    // pictures found.
    total = count == 0 ? 0 : (count - 1) / pageCount;
}

const std::vector<const Picture*>& UIContent::Ordered() {
    if (ordered)
        return pictures;
    ordered = true;
    if (!ids.empty()) {
        std::unordered_set<const Picture*> seen;
        seen.reserve(ids.size());
        pictures.reserve(ids.size());
        // Unknown ids are dropped, and a repeated picture keeps only its first place.
        for (const auto& id : ids)
            if (const Picture* picture = source ? source->find(id) : nullptr;
                picture && seen.insert(picture).second)
                pictures.push_back(picture);
        ids.clear();
        ids.shrink_to_fit();
    }
    // Highest number first; equal numbers keep their incoming order.
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const Picture* a, const Picture* b) { return a->number > b->number; });
    const auto count = static_cast<std::int32_t>(pictures.size());
    total = count == 0 ? 0 : (count - 1) / pageCount;
    return pictures;
}

void UIContent::OnEnabled() {
    OnInitialized();
}

std::size_t UIContent::itemCount() const {
    return sceneObject().transform().childCount();
}

void UIContent::OnInitialized() {
    if (itemCount() < static_cast<std::size_t>(pageCount))
        CreatePage(0);
}

void UIContent::UpdatePreviewItem() {
    Ordered();
    const auto children = static_cast<std::int32_t>(itemCount());
    // The last page created: with pages of 20, 40 cards give 39 / 20 = 1, so page 2 is next.
    const std::int32_t c = (children - 1) / pageCount;
    if (c >= total)
        return;
    current = c + 1;
    CreatePage(current);
}

void UIContent::CreatePage(std::int32_t page) {
    const auto& shown = Ordered();
    const auto first = static_cast<std::size_t>(page) * static_cast<std::size_t>(pageCount);
    const auto end = std::min(shown.size(), first + static_cast<std::size_t>(pageCount));
    // Positions that already have a card are passed over, so repeating a partly built page adds
    // only the missing ones.
    for (auto position = first; position < end; ++position)
        if (position >= itemCount())
            CreateItem(*shown[position]);
}

void UIContent::CreateItem(const Picture& picture) {
    const std::size_t index = itemCount();
    auto object = engine::Resources::Instantiate(itemTemplate, &sceneObject().transform());
    if (!object)
        return;
    auto& list = engine::ui::RectTransform::Of(sceneObject());
    // The scale is fixed at the first card, so later cards line up with it.
    if (index == 0)
        grid.FitWidth(list.rect().width);
    auto& rect = engine::ui::RectTransform::Of(*object);
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetAnchoredPosition(grid.CellCentre(index));
    object->transform().SetLocalScale({grid.scale, grid.scale, 1});
    // Set before activation, so whatever runs when the card is enabled finds its picture.
    if (auto* item = object->GetComponent<UIPreviewItem>())
        item->jigsawMaterial = picture;
    object->SetActive(true);
    list.SetSizeDelta({list.sizeDelta().x, grid.HeightFor(itemCount())});
}
