#pragma once
// One category's picture list in the library: its pictures ordered by `number`
// (descending) and cut into pages of pageCount; the first page's items are created when
// the list is first shown, each further page when the player pulls past the end of the
// list. Items are laid out in rows of `columns` cards, and the list's height follows.
//
// A list points into the catalogue's picture index, which it shares with the context
// (the resource check builds a new context and never changes an index once built):
// building the library copies no picture record, and a list finds and orders its
// pictures the first time it is shown.

#include "Screens/CardGrid.h"
#include "Shared/CatalogueIndexes.h"
#include "Shared/Picture.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UIContent : public engine::Component {
public:
    std::int32_t current = 0;
    std::int32_t total = 0;
    std::string itemTemplate;
    std::int32_t pageCount = 8;
    CardGrid grid;

    // The list's pictures: `ids` (in the category's order) looked up in `pictures`. Ids
    // the index lacks, and repeats, are left out.
    void SetPictures(std::shared_ptr<const PictureIndex> pictures, std::vector<std::string> ids);
    // The list's pictures, found already: entries of `pictures`, each once.
    void SetPictures(std::shared_ptr<const PictureIndex> pictures, std::vector<const Picture*> found);
    void SetUpdateGroup(const std::string& item);
    void OnEnabled() override;
    void OnInitialized();
    void UpdatePreviewItem();

    std::size_t itemCount() const;
    // The list's pictures by piece count, most first (equal counts keep the category's
    // order); page p is entries [p * pageCount, (p + 1) * pageCount).
    const std::vector<const Picture*>& Ordered();

private:
    void CreateItem(const Picture& picture);
    void CreatePage(std::int32_t page);

    std::shared_ptr<const PictureIndex> source;
    std::vector<std::string> ids;
    std::vector<const Picture*> pictures;
    bool ordered = false;
};
