#pragma once
// Packaged resources are found by path without extension ("Audios/jigsaw_up"),
// looked up in the asset roots: $JIGSAW_ASSETS (if set), the build's generated assets,
// then the source tree's assets/.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Assets {
public:
    static std::vector<std::filesystem::path> Roots();
    // The first existing file `path` + one of `extensions` (tried in order; "" means the
    // path as given) under the roots.
    static std::optional<std::filesystem::path>
    Find(std::string_view path, std::initializer_list<std::string_view> extensions = {""});
};

} // namespace engine
