#include "tools/catalogue-server/CatalogueServerOptions.h"

#include <array>
#include <utility>

namespace tools {
namespace {

constexpr std::array<std::pair<CorruptMode, std::string_view>, 4> modeNames{{
    {CorruptMode::None, "none"},
    {CorruptMode::Base64, "base64"},
    {CorruptMode::Json, "json"},
    {CorruptMode::Truncate, "truncate"},
}};

} // namespace

std::optional<CorruptMode> ParseCorruptMode(std::string_view name) {
    for (const auto& [mode, modeName] : modeNames)
        if (modeName == name)
            return mode;
    return std::nullopt;
}

std::string_view CorruptModeName(CorruptMode mode) {
    for (const auto& [candidate, modeName] : modeNames)
        if (candidate == mode)
            return modeName;
    return "none";
}

} // namespace tools
