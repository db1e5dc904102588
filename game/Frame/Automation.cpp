#include "Frame/Automation.h"

#include "Frame/GameProcedure.h"
#include "engine/platform/Script.h"

namespace {
std::string CurrentProcedure() {
    return GameProcedure::Exists() ? ToString(GameProcedure::Instance().current().type()) : "NONE";
}
} // namespace

void Automation::Register() {
    engine::Script::RegisterProbe("procedure",
                                  {[](const std::string& name) { return CurrentProcedure() == name; },
                                   [] { return CurrentProcedure(); }});
    engine::Script::RegisterStateField("procedure", [] { return nlohmann::json(CurrentProcedure()); });
}
