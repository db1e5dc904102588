#pragma once
// The library page: the banner carousel, the category tabs and the picture view.

#include "Shared/CatalogueIndexes.h"
#include "Shared/ServerRecords.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>

class UITitleView;
class UIPreView;
class UIAreaView;

class UIMenu : public engine::Component {
public:
    engine::Ref<UITitleView> titleView;
    engine::Ref<UIPreView> preView;
    engine::Ref<UIAreaView> areaView;

    void CreateTitleItem(const TopBanners& banners);
    // Adds the "All" category (once per run), orders the categories by sort_num, and
    // builds one list and one tab per category. The lists share `id2picture`.
    void CreateAreaTextItem(GroupIndex& id2group, const std::shared_ptr<const PictureIndex>& id2picture,
                            const PictureIndex& id2suit, const PictureIndex& id2suitgroup);
    // The "All" category of `groups`: every category's pictures and sets, in order.
    static Group AllGroup(const GroupIndex& groups);
};
