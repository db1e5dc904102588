/*
 * Registers a state field whose callback reads the indexes of the current context each time it is
 * called, so its counts are not fixed at registration.
 */
#include "Catalogue/CatalogueAutomation.h"

#include "Frame/GameProcedure.h"
#include "Shared/Context.h"
#include "engine/platform/Script.h"

#include <nlohmann/json.hpp>

void CatalogueAutomation::Register() {
    engine::Script::RegisterStateField("catalogue", []() -> nlohmann::json {
        if (!GameProcedure::Exists())
            return nullptr;
        const auto& context = GameProcedure::Instance().GetCurrentProcedureContext();
        if (!context)
            return nullptr;
        // The server's categories: the library adds its own "All" (id -1) to the index.
        const std::size_t groups = context->id2group.size() - (context->id2group.find(-1) ? 1 : 0);
        // With five indexed groups, one of them -1, `groups` is 4.
        return {{"groups", groups}, {"pictures", context->id2picture.size()}};
    });
}
