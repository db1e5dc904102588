/*
 * Answers automation queries about the cut preview page with a JSON snapshot of what it shows.
 * Register installs a callback that looks the page up at each call; Page then reads its texts, bar
 * and failure panel and walks its object tree for the buttons. No page pointer is kept between
 * calls.
 */
#include "Board/ExchangeAutomation.h"

#include "Board/UIExchangePage.h"
#include "UI/UIManagement.h"
#include "engine/platform/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json TextOf(const engine::Ref<engine::ui::Text>& text) {
    return text ? nlohmann::json(text->text()) : nlohmann::json();
}

// Every active button under `object`, depth first.
void CollectButtons(engine::SceneObject& object, nlohmann::json& list) {
    // An inactive object ends the walk here, so its whole subtree is left out.
    if (!object.activeInHierarchy())
        return;
    if (object.GetComponent<engine::ui::Button>()) {
        const engine::Rect r = engine::ui::RectTransform::Of(object).screenRect();
        // Pairs led by a string make nlohmann build an object; the four numbers stay an array.
        list.push_back(
            {{"name", object.name()},
             {"rect", {std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height)}}});
    }
    for (std::size_t i = 0; i < object.transform().childCount(); ++i)
        CollectButtons(object.transform().GetChild(i).sceneObject(), list);
}

} // namespace

void ExchangeAutomation::Register() {
    engine::Script::RegisterStateField("transition", [] {
        auto& dialogs = UIManagement::Instance();
        const auto* page = dialogs.IsExistence(DIALOG_TYPE::TRANSITION)
                               ? dialogs.GetScript<UIExchangePage>(DIALOG_TYPE::TRANSITION)
                               : nullptr;
        return page ? Page(*page) : nlohmann::json();
    });
}

nlohmann::json ExchangeAutomation::Page(const UIExchangePage& page) {
    nlohmann::json buttons = nlohmann::json::array();
    CollectButtons(page.sceneObject(), buttons);
    // A hidden panel gives null even if its text still holds an earlier message.
    const bool failed = page.failure && page.failure->activeInHierarchy();
    return {{"title", TextOf(page.title)},
            {"details", TextOf(page.details)},
            {"progress", page.shownProgress},
            {"failure", failed ? TextOf(page.failureTitle) : nlohmann::json()},
            {"buttons", buttons}};
}
