/*
 * Reads files whole and replaces them whole. Writing goes to a temporary file that is renamed over
 * the target only after it has been closed without error, so a failed write leaves the old content
 * in place.
 */
#include "engine/core/File.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace {

template <class Container> std::optional<Container> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    Container content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return content;
}

} // namespace

std::optional<std::vector<std::uint8_t>> File::ReadBytes(const std::filesystem::path& path) {
    return ReadAll<std::vector<std::uint8_t>>(path);
}

std::optional<std::string> File::ReadText(const std::filesystem::path& path) {
    return ReadAll<std::string>(path);
}

bool File::WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = path;
    // Appends to the full name instead of replacing the extension: "a.png" becomes "a.png.tmp".
    temporary += ".tmp";
    return WriteBytes(path, bytes, temporary);
}

bool File::WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                      const std::filesystem::path& temporary) {
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so an error such as a full disk shows in the stream
        // state tested next.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace engine
