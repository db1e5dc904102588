#pragma once
// One category's picture list in the library: its pictures ordered by `number`
// (descending) and cut into pages of pageCount; the first page's items are created when
// the list is first shown, each further page when the player pulls past the end of the
// list. Items are laid out in rows of `columns` cards, and the list's height follows.

#include "Screens/CardGrid.h"
#include "Shared/CatalogueIndexes.h"
#include "Shared/Picture.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UIContent : public engine::Component {
public:
    PictureIndex id2picture;
    std::int32_t current = 0;
    std::int32_t total = 0;
    std::map<std::int32_t, std::vector<Picture>> groups;
    std::string itemTemplate;
    std::int32_t pageCount = 8;
    CardGrid grid;

    void SetUpdateGroup(const std::string& item);
    void OnEnabled() override;
    void OnInitialized();
    void UpdatePreviewItem();

    std::size_t itemCount() const;

private:
    void CreateItem(const Picture& picture);
};
