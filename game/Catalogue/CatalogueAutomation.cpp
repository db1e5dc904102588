#include "Catalogue/CatalogueAutomation.h"

#include "Frame/GameProcedure.h"
#include "Shared/Context.h"
#include "engine/platform/Script.h"

void CatalogueAutomation::Register() {
    engine::Script::RegisterStateField("catalogue", []() -> nlohmann::json {
        if (!GameProcedure::Exists())
            return nullptr;
        const auto& context = GameProcedure::Instance().GetCurrentProcedureContext();
        if (!context)
            return nullptr;
        return {{"groups", context->id2group.size()}, {"pictures", context->id2picture.size()}};
    });
}
