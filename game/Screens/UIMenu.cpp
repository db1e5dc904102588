/*
 * Passes the catalogue on to the home page's views: banners to the title view, and the sorted
 * groups, with an added "All", to the preview and area views. CreateAreaTextItem changes the
 * caller's id2group itself, so the index keeps the added group and the new order afterwards.
 */
#include "Screens/UIMenu.h"

#include "Screens/UIAreaView.h"
#include "Screens/UIPreView.h"
#include "Screens/UITitleView.h"

#include <algorithm>
#include <utility>
#include <vector>

void UIMenu::CreateTitleItem(const TopBanners& banners) {
    if (auto* view = titleView.get())
        view->CreateTitleItem(banners);
}

Group UIMenu::AllGroup(const GroupIndex& groups) {
    Group all;
    all.id = -1;
    all.name = "All";
    // Sorts "All" ahead of groups numbered 0 or higher.
    all.sort_num = -1;
    for (const auto& [id, group] : groups) {
        // The lists are simply joined, so an id found in two groups appears twice.
        all.group2picture.insert(all.group2picture.end(), group.group2picture.begin(),
                                 group.group2picture.end());
        all.group2suit.insert(all.group2suit.end(), group.group2suit.begin(), group.group2suit.end());
    }
    return all;
}

void UIMenu::CreateAreaTextItem(GroupIndex& id2group, const std::shared_ptr<const PictureIndex>& id2picture,
                                const PictureIndex& id2suit, const PictureIndex& id2suitgroup) {
    // On a second call "All" is already there; building it again would join its own lists into it.
    if (!id2group.find(-1)) {
        Group all = AllGroup(id2group);
        id2group.insert_or_assign(-1, std::move(all));
    }
    std::vector<Group> ordered;
    ordered.reserve(id2group.size());
    // The groups are moved out, so the index holds emptied ones until it is refilled below.
    for (auto& [id, group] : id2group)
        ordered.push_back(std::move(group));
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Group& a, const Group& b) { return a.sort_num < b.sort_num; });
    id2group.clear();
    for (auto& group : ordered)
        id2group.insert_or_assign(group.id, std::move(group));
    if (auto* view = preView.get())
        for (const auto& [id, group] : id2group) {
            if (id != -1 || !id2picture) {
                view->CreateContentItem(group.name, group, id2picture, id2suit, id2suitgroup);
                continue;
            }
            // "All" lists every picture a category lists, once: each picture of the index
            // was read from one of the categories (its group_id), in the index's order.
            // Read this way, not through the 60 000 ids of a large catalogue.
            std::vector<const Picture*> all;
            all.reserve(id2picture->size());
            // The test for -1 is needed because id2group now has an entry -1, "All" itself, so the
            // lookup alone would let pictures without a category through.
            for (const auto& [uniqid, picture] : *id2picture)
                if (picture.group_id != -1 && id2group.find(picture.group_id))
                    all.push_back(&picture);
            // id2picture goes along because it owns the records the pointers in `all` refer to.
            view->CreateContentItem(group.name, std::move(all), id2picture);
        }
    if (auto* view = areaView.get())
        view->CreateItem(id2group);
}
