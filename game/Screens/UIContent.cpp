#include "Screens/UIContent.h"

#include "Screens/UIPreviewItem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void UIContent::SetUpdateGroup(const std::string& item) {
    itemTemplate = item;
    std::vector<const Picture*> ordered;
    ordered.reserve(id2picture.size());
    for (const auto& [id, picture] : id2picture)
        ordered.push_back(&picture);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Picture* a, const Picture* b) { return a->number > b->number; });
    const auto count = static_cast<std::int32_t>(ordered.size());
    total = (count - 1) / pageCount;
    groups.clear();
    for (std::int32_t i = 0; i < count; ++i)
        groups[i / pageCount].push_back(*ordered[static_cast<std::size_t>(i)]);
}

void UIContent::OnEnabled() {
    OnInitialized();
}

std::size_t UIContent::itemCount() const {
    return sceneObject().transform().childCount();
}

void UIContent::OnInitialized() {
    if (itemCount() >= static_cast<std::size_t>(pageCount))
        return;
    const auto page = groups.find(0);
    if (page == groups.end())
        return;
    for (std::size_t position = 0; position < page->second.size(); ++position)
        if (position >= itemCount())
            CreateItem(page->second[position]);
}

void UIContent::UpdatePreviewItem() {
    const auto children = static_cast<std::int32_t>(itemCount());
    const std::int32_t c = (children - 1) / pageCount;
    if (c >= total)
        return;
    current = c + 1;
    const auto page = groups.find(current);
    if (page == groups.end())
        return;
    auto position = static_cast<std::size_t>(current * pageCount);
    for (const auto& picture : page->second) {
        if (position >= itemCount())
            CreateItem(picture);
        ++position;
    }
}

void UIContent::CreateItem(const Picture& picture) {
    const std::size_t index = itemCount();
    auto object = engine::Resources::Instantiate(itemTemplate, &sceneObject().transform());
    if (!object)
        return;
    auto& rect = engine::ui::RectTransform::Of(*object);
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetAnchoredPosition(grid.CellCentre(index));
    if (auto* item = object->GetComponent<UIPreviewItem>())
        item->jigsawMaterial = picture;
    object->SetActive(true);
    auto& list = engine::ui::RectTransform::Of(sceneObject());
    list.SetSizeDelta({list.sizeDelta().x, grid.HeightFor(itemCount())});
}
