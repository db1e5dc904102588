#pragma once
// The library's row of category tabs, one per category in the index's order, each as
// wide as its name is long; the first one starts switched on. The row scrolls sideways
// when the tabs do not fit.

#include "Shared/CatalogueIndexes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

#include <string>

class UIAreaView : public engine::Component {
public:
    std::string tabTemplate;
    engine::Ref<engine::ui::RectTransform> content;
    float tabGap = 24;

    void CreateItem(const GroupIndex& groups);
    // The tab width of a category name: 25 units per UTF-16 unit plus 100.
    static float TabWidth(const std::string& name);
};
