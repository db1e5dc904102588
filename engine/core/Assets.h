#pragma once
// Packaged resources are found by path without extension ("Audios/jigsaw_up"),
// looked up in the asset roots: $JIGSAW_ASSETS (if set), then on a desktop the build's
// generated assets and the source tree's assets/, on Android the APK's assets.
//
// Resources are read through SDL's file abstraction, never as plain files, so the same
// lookup serves folders on a desktop and the packaged assets inside an APK.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets {
public:
    static std::vector<std::filesystem::path> Roots();
    // The first existing resource `path` + one of `extensions` (tried in order; "" means
    // the path as given) under the roots: a location SDL's file abstraction opens (the
    // font, sound and image loaders take it as it is).
    static std::optional<std::filesystem::path>
    Find(std::string_view path, std::initializer_list<std::string_view> extensions = {""});
    // The whole content of that resource; nullopt when none is found or it cannot be read.
    static std::optional<std::vector<std::uint8_t>>
    Read(std::string_view path, std::initializer_list<std::string_view> extensions = {""});
    static std::optional<std::string> ReadText(std::string_view path,
                                               std::initializer_list<std::string_view> extensions = {""});
};

} // namespace engine
