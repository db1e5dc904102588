#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks). Decoding is strict:
// any character outside the alphabet, a length that is not a multiple of four, padding
// anywhere but at the end, or non-zero bits in the last character's unused part make it
// fail, so a damaged payload is never half-accepted.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace engine
