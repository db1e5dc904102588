#pragma once
// UTF-8 checks on byte strings.

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

class Utf8 {
public:
    // True when `bytes` is well-formed UTF-8: no stray continuation bytes, no truncated,
    // overlong or surrogate sequences, nothing above U+10FFFF.
    static bool IsValid(std::string_view bytes);
    // The byte offset just past the first `count` characters (code points) of the valid
    // UTF-8 text `text`, or no value when it has fewer characters.
    static std::optional<std::size_t> SkipCharacters(std::string_view text, std::size_t count);
    // How many UTF-16 code units the text takes: one per character, two for characters
    // beyond U+FFFF. A malformed byte counts as one unit.
    static std::size_t Utf16Length(std::string_view text);
};

} // namespace engine
