/*
 * Reports the game page's piece tray and hint button to automation as JSON, with screen rectangles
 * in whole pixels. Register installs one callback for each field, and each callback looks the page
 * up again whenever it runs, so no pointer to a closed page is kept. Tray builds its list anew
 * from the live items on every call.
 */
#include "Board/GamePageAutomation.h"

#include "Board/JigsawCellGroup.h"
#include "Board/UIGamePage.h"
#include "UI/UIManagement.h"
#include "engine/platform/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

// Each value is rounded on its own, halves away from zero: x 10.6 and width 20.5 give 11 and 21.
nlohmann::json Pixels(const engine::Rect& r) {
    return nlohmann::json::array(
        {std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height)});
}

} // namespace

void GamePageAutomation::Register() {
    engine::Script::RegisterStateField("tray", [] {
        auto& dialogs = UIManagement::Instance();
        const auto* page = dialogs.IsExistence(DIALOG_TYPE::GAME)
                               ? dialogs.GetScript<UIGamePage>(DIALOG_TYPE::GAME)
                               : nullptr;
        // A null value stands for a missing page, whereas a page with an empty tray gives an empty
        // array.
        return page ? Tray(*page) : nlohmann::json();
    });
    // The hint button where a player taps it.
    engine::Script::RegisterStateField("hintButton", []() -> nlohmann::json {
        auto& dialogs = UIManagement::Instance();
        const auto* page = dialogs.IsExistence(DIALOG_TYPE::GAME)
                               ? dialogs.GetScript<UIGamePage>(DIALOG_TYPE::GAME)
                               : nullptr;
        const auto* button = page ? page->hintBtn.get() : nullptr;
        // Covers both a missing page and a page whose button reference is empty.
        if (!button)
            return nullptr;
        return {{"rect", Pixels(engine::ui::RectTransform::Of(button->sceneObject()).screenRect())}};
    });
}

nlohmann::json GamePageAutomation::Tray(const UIGamePage& page) {
    std::vector<UIDragItem*> items = page.TrayItems();
    // Sorted by slot, since the order of TrayItems is not relied on; items that share a slot keep
    // their order from there.
    std::stable_sort(items.begin(), items.end(),
                     [](const UIDragItem* a, const UIDragItem* b) { return a->index < b->index; });
    const auto* tray = page.scrollRect.get();
    const engine::ui::RectTransform* strip = tray ? tray->viewport() : nullptr;
    const engine::Rect visibleStrip = strip ? strip->screenRect() : engine::Rect{};
    nlohmann::json list = nlohmann::json::array();
    for (const UIDragItem* item : items) {
        const JigsawCellGroup* group = item->cellGroup2.get();
        const engine::Rect rect = engine::ui::RectTransform::Of(item->sceneObject()).screenRect();
        // The item and its parents must be active and its centre inside the strip, so a piece
        // scrolled more than halfway out counts as not visible.
        const bool visible = item->sceneObject().activeInHierarchy() && visibleStrip.Contains(rect.Center());
        // An item whose group is gone is still listed, with group -1.
        list.push_back({{"group", group ? group->index : -1},
                        {"slot", item->index},
                        {"rect", Pixels(rect)},
                        {"visible", visible}});
    }
    return list;
}
