#pragma once
// Whole-file reads and writes for small and medium files (pictures, shaders, records).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class File {
public:
    // nullopt when the file cannot be opened or read.
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    // Writes to a temporary file beside `path`, then renames it over `path`, so a reader
    // never sees a half-written file. False when any step fails.
    static bool WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    // The same through a temporary file of the caller's choosing (on the same file
    // system), for folders whose listings must never show a file being written.
    static bool WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           const std::filesystem::path& temporary);
};

} // namespace engine
