#include "engine/core/Assets.h"

#include "engine/core/AppName.h"

#include <cstdlib>
#include <string>

namespace engine {

std::vector<std::filesystem::path> Assets::Roots() {
    std::vector<std::filesystem::path> roots;
    if (const char* env = std::getenv((AppName::EnvironmentPrefix() + "ASSETS").c_str()); env && *env)
        roots.emplace_back(env);
    roots.emplace_back(JIGSAW_BUILD_ASSETS_DIR);
    roots.emplace_back(JIGSAW_ASSETS_DIR);
    return roots;
}

std::optional<std::filesystem::path> Assets::Find(std::string_view path,
                                                  std::initializer_list<std::string_view> extensions) {
    for (const auto& root : Roots()) {
        for (auto extension : extensions) {
            std::filesystem::path candidate = root / (std::string(path) + std::string(extension));
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error))
                return candidate;
        }
    }
    return std::nullopt;
}

} // namespace engine
