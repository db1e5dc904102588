#include "Screens/UIMenu.h"

#include "Screens/UIAreaView.h"
#include "Screens/UIPreView.h"
#include "Screens/UITitleView.h"

#include <algorithm>
#include <vector>

void UIMenu::CreateTitleItem(const TopBanners& banners) {
    if (auto* view = titleView.get())
        view->CreateTitleItem(banners);
}

Group UIMenu::AllGroup(const GroupIndex& groups) {
    Group all;
    all.id = -1;
    all.name = "All";
    all.sort_num = -1;
    for (const auto& [id, group] : groups) {
        all.group2picture.insert(all.group2picture.end(), group.group2picture.begin(),
                                 group.group2picture.end());
        all.group2suit.insert(all.group2suit.end(), group.group2suit.begin(), group.group2suit.end());
    }
    return all;
}

void UIMenu::CreateAreaTextItem(GroupIndex& id2group, const PictureIndex& id2picture,
                                const PictureIndex& id2suit, const PictureIndex& id2suitgroup) {
    if (!id2group.find(-1)) {
        Group all = AllGroup(id2group);
        id2group.insert_or_assign(-1, std::move(all));
    }
    std::vector<Group> ordered;
    for (const auto& [id, group] : id2group)
        ordered.push_back(group);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Group& a, const Group& b) { return a.sort_num < b.sort_num; });
    id2group.clear();
    for (auto& group : ordered)
        id2group.insert_or_assign(group.id, group);
    if (auto* view = preView.get())
        for (const auto& [id, group] : id2group)
            view->CreateContentItem(group.name, group, id2picture, id2suit, id2suitgroup);
    if (auto* view = areaView.get())
        view->CreateItem(id2group);
}
