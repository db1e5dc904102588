/*
 * Keeps one process-wide table from path to builder; instantiating looks the path up and calls its
 * builder with the parent, so a path must be registered first.
 */
#include "engine/scene/Resources.h"

#include "engine/core/Log.h"

#include <map>

namespace engine {
namespace {
// The transparent std::less<> lets find take a string_view without building a std::string.
std::map<std::string, Resources::Template, std::less<>>& templates() {
    static std::map<std::string, Resources::Template, std::less<>> map;
    return map;
}
} // namespace

void Resources::RegisterTemplate(const std::string& path, Template build) {
    templates()[path] = std::move(build);
}

bool Resources::HasTemplate(std::string_view path) {
    return templates().find(path) != templates().end();
}

Ref<SceneObject> Resources::Instantiate(std::string_view path, Transform* parent) {
    auto it = templates().find(path);
    if (it == templates().end() || !it->second) {
        Log::Error("no template \"" + std::string(path) + "\"");
        return {};
    }
    return it->second(parent);
}

} // namespace engine
