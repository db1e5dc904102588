/*
 * Locates packaged resources and loads them whole. A lookup walks the roots in order and tries
 * each extension within a root before going on, so an earlier root wins whatever the extension.
 * Text reading builds on byte reading, which builds on the lookup. The roots are put together anew
 * for each lookup and nothing is cached.
 */
#include "engine/core/Assets.h"

#include "engine/core/AppName.h"

#include <SDL.h>
#include <cstdlib>
#include <memory>
#include <string>

namespace engine {
namespace {

struct RWCloser {
    void operator()(SDL_RWops* file) const { SDL_RWclose(file); }
};
using RWFile = std::unique_ptr<SDL_RWops, RWCloser>;

// A resource location: a file on disk (absolute, or relative to a desktop root), or on
// Android a path inside the APK's assets, which only SDL can open.
bool Exists(const std::filesystem::path& candidate) {
    // The error_code overload makes a failed query count as "not there" instead of throwing, and a
    // directory does not qualify.
    if (candidate.is_absolute()) {
        std::error_code error;
        return std::filesystem::is_regular_file(candidate, error);
    }
    // Existence is tested by opening; the temporary handle is closed again before the function
    // returns.
    return RWFile(SDL_RWFromFile(candidate.string().c_str(), "rb")) != nullptr;
}

std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& location) {
    const RWFile file(SDL_RWFromFile(location.string().c_str(), "rb"));
    if (!file)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    // The size is only a hint for reserving, since SDL gives a negative value when it is unknown;
    // the loop below does not depend on it.
    if (const Sint64 size = SDL_RWsize(file.get()); size > 0)
        bytes.reserve(static_cast<std::size_t>(size));
    std::uint8_t chunk[16384];
    for (;;) {
        const std::size_t got = SDL_RWread(file.get(), chunk, 1, sizeof chunk);
        if (got == 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

} // namespace

std::vector<std::filesystem::path> Assets::Roots() {
    std::vector<std::filesystem::path> roots;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv((AppName::EnvironmentPrefix() + "ASSETS").c_str()); env && *env)
        roots.emplace_back(env);
#ifdef __ANDROID__
    // Joining an empty root leaves the path relative, which steers Exists to its SDL branch.
    roots.emplace_back(""); // the APK's assets folder
#else
    roots.emplace_back(JIGSAW_BUILD_ASSETS_DIR);
    roots.emplace_back(JIGSAW_ASSETS_DIR);
#endif
    return roots;
}

std::optional<std::filesystem::path> Assets::Find(std::string_view path,
                                                  std::initializer_list<std::string_view> extensions) {
    for (const auto& root : Roots()) {
        for (auto extension : extensions) {
            // The extension is appended before joining, so it never becomes a folder of its own.
            // An absolute `path` replaces the root altogether.
            std::filesystem::path candidate = root / (std::string(path) + std::string(extension));
            if (Exists(candidate))
                return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Assets::Read(std::string_view path,
                                                      std::initializer_list<std::string_view> extensions) {
    const auto location = Find(path, extensions);
    return location ? ReadAll(*location) : std::nullopt;
}

std::optional<std::string> Assets::ReadText(std::string_view path,
                                            std::initializer_list<std::string_view> extensions) {
    const auto bytes = Read(path, extensions);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

} // namespace engine
