/*
 * Exposes the running procedure and the registered dialogs to scripts, each both as a probe and as
 * a state field. Probe and field share one helper, so they report the same thing, and the helpers
 * read the live objects at every call.
 */
#include "Frame/Automation.h"

#include "Frame/GameProcedure.h"
#include "UI/UIManagement.h"
#include "engine/platform/Script.h"

namespace {
std::string CurrentProcedure() {
    return GameProcedure::Exists() ? ToString(GameProcedure::Instance().current().type()) : "NONE";
}
// Every registered dialog, layer by layer, with whether it is shown and takes input.
nlohmann::json Dialogs() {
    auto& ui = UIManagement::Instance();
    // Made an array explicitly, so that before the UI is initialized the result is an empty list
    // and not null.
    nlohmann::json list = nlohmann::json::array();
    if (!ui.IsInitialized())
        return list;
    for (auto* layer : ui.layers())
        for (const auto& [dialog, component] : layer->type2Component) {
            const UIBase* script = component.get();
            // A dialog counts as active only while its layer is active too, and one without a
            // component is reported as not locked.
            list.push_back({{"name", ToString(dialog)},
                            {"layer", layer->name()},
                            {"active", layer->IsActive() && layer->IsActive(dialog)},
                            {"locked", script && script->IsLocked()}});
        }
    return list;
}

bool DialogShown(const std::string& name) {
    for (const auto& dialog : Dialogs())
        if (dialog["name"] == name && dialog["active"] == true)
            return true;
    return false;
}
} // namespace

void Automation::Register() {
    engine::Script::RegisterProbe("dialog", {DialogShown, [] { return Dialogs().dump(); }});
    engine::Script::RegisterStateField("dialogs", [] { return Dialogs(); });
    engine::Script::RegisterProbe("procedure",
                                  {[](const std::string& name) { return CurrentProcedure() == name; },
                                   [] { return CurrentProcedure(); }});
    engine::Script::RegisterStateField("procedure", [] { return nlohmann::json(CurrentProcedure()); });
}
