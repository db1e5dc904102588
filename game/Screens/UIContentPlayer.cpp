/*
 * Fills a scrolling list with picture cards one page at a time. SetUpdateGroup2 drops the old
 * cards, sorts the pictures and cuts them into group2; OnInitialized turns page 0 into cards, and
 * Scroll has UpdatePreviewItem add the next page. New cards pass through CreateItem, where
 * `created` keeps an id from being added twice, and Layout then places whatever children the
 * object has.
 */
#include "Screens/UIContentPlayer.h"

#include "Screens/UIPreviewItemPlayer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

void UIContentPlayer::SetUpdateGroup2(const std::string& item, const PictureIndex& pictures,
                                      const engine::OrderedMap<std::string, Played>& played) {
    itemTemplate = item;
    picturesProgress2 = pictures;
    playedProgress2 = played;
    group2.clear();
    created.clear();
    current = 0;
    const auto count = static_cast<std::int32_t>(pictures.size());
    // Index of the last page, not the number of pages: with pageCount 10, 10 pictures give 0 and
    // 11 give 1. An empty index gives -1 / 10, which truncates to 0, and group2 then has no page
    // 0.
    total = (count - 1) / pageCount;
    auto& transform = sceneObject().transform();
    // The loop ends only because DestroyImmediate takes the child out of the count at once.
    while (transform.childCount() > 0)
        engine::SceneObject::DestroyImmediate(&transform.GetChild(transform.childCount() - 1).sceneObject());
    std::vector<std::pair<std::string, Picture>> ordered;
    for (const auto& [id, picture] : pictures)
        ordered.emplace_back(id, picture);
    // Ids compare as text, so "9" comes before "10" in this descending order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < ordered.size(); ++i)
        group2[static_cast<std::int32_t>(i) / pageCount].push_back(ordered[i]);
    OnInitialized();
}

void UIContentPlayer::OnInitialized() {
    const auto page = group2.find(0);
    if (page == group2.end())
        return;
    for (const auto& [id, picture] : page->second)
        CreateItem(id, picture);
}

void UIContentPlayer::Scroll(engine::Vec2 position) {
    // isUpdata drops further pulls until UpdatePreviewItem has finished, so one pull cannot start
    // a second page while the first is being added.
    if (position.y < 0 && !isUpdata) {
        isUpdata = true;
        UpdatePreviewItem();
    }
}

void UIContentPlayer::UpdatePreviewItem() {
    if (current < total) {
        ++current;
        const auto page = group2.find(current);
        if (page != group2.end())
            for (const auto& [id, picture] : page->second)
                CreateItem(id, picture);
    }
    isUpdata = false;
}

void UIContentPlayer::CreateItem(const std::string& id, const Picture& picture) {
    // Delete2 leaves the id in `created`, so paging cannot bring a deleted card back. Only
    // SetUpdateGroup2 empties the set.
    if (!created.insert(id).second)
        return;
    auto object = engine::Resources::Instantiate(itemTemplate, &sceneObject().transform());
    if (!object)
        return;
    if (auto* item = object->GetComponent<UIPreviewItemPlayer>()) {
        item->id = id;
        if (const Played* record = playedProgress2.find(id))
            item->played = *record;
        item->picture = picture;
        object->SetActive(true);
        if (isDelete)
            item->ShowDelete();
        else
            item->HideDelete();
    }
    Layout();
}

std::vector<UIPreviewItemPlayer*> UIContentPlayer::Items() const {
    std::vector<UIPreviewItemPlayer*> items;
    auto& transform = sceneObject().transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i)
        if (auto* item = transform.GetChild(i).sceneObject().GetComponent<UIPreviewItemPlayer>())
            items.push_back(item);
    return items;
}

void UIContentPlayer::Layout() {
    auto& transform = sceneObject().transform();
    auto& list = engine::ui::RectTransform::Of(sceneObject());
    // The grid is fitted to the list's width before its cells, scale and height are read below.
    grid.FitWidth(list.rect().width);
    // The cell follows from the child's index alone, which is why laying out again after a removal
    // closes the gap.
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        auto& rect = engine::ui::RectTransform::Of(transform.GetChild(i).sceneObject());
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetAnchoredPosition(grid.CellCentre(i));
        rect.transform().SetLocalScale({grid.scale, grid.scale, 1});
    }
    list.SetSizeDelta({list.sizeDelta().x, grid.HeightFor(transform.childCount())});
}

void UIContentPlayer::Delete2(const std::string& id) {
    for (auto* item : Items())
        if (item->id == id) {
            // The card must be gone before Layout counts the children. `created` admits an id
            // once, so the first match is the only one.
            engine::SceneObject::DestroyImmediate(&item->sceneObject());
            break;
        }
    Layout();
    if (sceneObject().transform().childCount() == 0)
        IsNot(true);
}

void UIContentPlayer::IsNot(bool show) {
    if (auto* placeholder = not_.get())
        placeholder->SetActive(show);
}
