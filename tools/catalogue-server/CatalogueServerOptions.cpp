/*
 * Both conversions go through kCorruptModeNames, so parsing and printing share one set of names.
 */
#include "tools/catalogue-server/CatalogueServerOptions.h"

namespace tools {
std::optional<CorruptMode> ParseCorruptMode(std::string_view name) {
    return kCorruptModeNames.Find(name);
}

std::string_view CorruptModeName(CorruptMode mode) {
    return kCorruptModeNames.Name(mode);
}

} // namespace tools
