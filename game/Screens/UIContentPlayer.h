#pragma once
// One list of the player's own puzzles: its pictures ordered by id (descending, as
// text) and cut into pages of pageCount; the first page is created at once and each
// further page when the list is pulled past its bottom. A placeholder shows while the
// list is empty. Deleting removes an item and closes the gap.
//
// A page is created only once and only items not yet on the list are created, so the
// paging stays right after deletions.

#include "Screens/CardGrid.h"
#include "Shared/CatalogueIndexes.h"
#include "Shared/Picture.h"
#include "Shared/PlayerRecords.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class UIPreviewItemPlayer;

class UIContentPlayer : public engine::Component {
public:
    bool isDelete = false;
    engine::Ref<engine::SceneObject> not_;
    PictureIndex picturesProgress2;
    engine::OrderedMap<std::string, Played> playedProgress2;
    std::int32_t current = 0;
    std::int32_t total = 0;
    bool isUpdata = false;
    std::map<std::int32_t, std::vector<std::pair<std::string, Picture>>> group2;
    std::string itemTemplate;
    std::int32_t pageCount = 10;
    CardGrid grid;

    void SetUpdateGroup2(const std::string& item, const PictureIndex& pictures,
                         const engine::OrderedMap<std::string, Played>& played);
    void OnInitialized();
    void UpdatePreviewItem();
    void Delete2(const std::string& id);
    void IsNot(bool show);
    void Scroll(engine::Vec2 position);

    std::vector<UIPreviewItemPlayer*> Items() const;
    // True while the list shows no picture.
    bool IsEmpty() const;

private:
    void CreateItem(const std::string& id, const Picture& picture);
    void Layout();

    std::set<std::string> created;
};
