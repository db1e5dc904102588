/*
 * Lists the tappable controls as JSON by walking the UI tree from its root. Register hooks Buttons
 * up as a state field; Buttons starts Collect, which filters the controls, asks Reachable about
 * each one left and describes it by name, label and pixel rectangle. Nothing is kept between
 * calls, so each list reflects the tree at that moment.
 */
#include "UI/ButtonsAutomation.h"

#include "UI/UIManagement.h"
#include "engine/platform/Script.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickHandler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

// The text a player reads as the control's name: a child named "Label" or "Name" (at
// any depth) if there is one, else the first text under the control.
const engine::ui::Text* NamedLabel(engine::SceneObject& object) {
    // Searches depth first in child order. A child with a matching name but no text component is
    // still searched inside.
    auto& transform = object.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        auto& child = transform.GetChild(i).sceneObject();
        if (child.name() == "Label" || child.name() == "Name")
            if (const auto* text = child.GetComponent<engine::ui::Text>())
                return text;
        if (const auto* text = NamedLabel(child))
            return text;
    }
    return nullptr;
}

std::string LabelOf(engine::SceneObject& object) {
    const auto* text = NamedLabel(object);
    if (!text)
        text = object.GetComponentInChildren<engine::ui::Text>();
    return text ? text->text() : std::string();
}

// Adds a parent before its children. An inactive object ends the walk of its branch, while a
// disabled or covered control is only left out itself and its children are still visited.
void Collect(engine::SceneObject& object, nlohmann::json& list) {
    if (!object.activeInHierarchy())
        return;
    auto* button = object.GetComponent<engine::ui::Button>();
    auto* toggle = object.GetComponent<engine::ui::Toggle>();
    engine::ui::Selectable* control = button ? static_cast<engine::ui::Selectable*>(button) : toggle;
    if (control && control->isActiveAndEnabled() && control->IsInteractable()) {
        const engine::Rect rect = engine::ui::RectTransform::Of(object).screenRect();
        if (ButtonsAutomation::Reachable(object)) {
            // Each inner pair starts with a string, so the library builds an object here, not an
            // array.
            nlohmann::json entry{{"name", object.name()},
                                 {"label", LabelOf(object)},
                                 {"rect", ButtonsAutomation::Pixels(rect)}};
            if (toggle)
                entry["on"] = toggle->isOn();
            list.push_back(std::move(entry));
        }
    }
    auto& transform = object.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i)
        Collect(transform.GetChild(i).sceneObject(), list);
}

} // namespace

bool ButtonsAutomation::Reachable(engine::SceneObject& object) {
    if (!object.activeInHierarchy())
        return false;
    const engine::Rect rect = engine::ui::RectTransform::Of(object).screenRect();
    engine::SceneObject* hit = engine::ui::EventSystem::HitTest(rect.Center());
    // The hit may be a child such as a caption, so the object that handles its clicks is compared,
    // not the hit itself.
    return engine::ui::EventSystem::FindHandlerObject<engine::ui::ClickHandler>(hit) == &object;
}

nlohmann::json ButtonsAutomation::Pixels(const engine::Rect& r) {
    // Each value is rounded on its own: x 10.4 and width 20.4 give 10 and 20, though the right
    // edge at 30.8 would round to 31.
    return nlohmann::json::array(
        {std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height)});
}

nlohmann::json ButtonsAutomation::Buttons() {
    nlohmann::json list = nlohmann::json::array();
    auto& ui = UIManagement::Instance();
    // Before the UI is initialized or has a root, the result is an empty array, not null.
    if (ui.IsInitialized() && ui.root)
        Collect(*ui.root, list);
    return list;
}

void ButtonsAutomation::Register() {
    engine::Script::RegisterStateField("buttons", [] { return Buttons(); });
}
