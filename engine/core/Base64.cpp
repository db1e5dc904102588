/*
 * Converts between bytes and Base64 text. Encoding takes three bytes at a time as a 24-bit number
 * and cuts it into four 6-bit alphabet indexes. Decoding shifts the 6-bit values back into a small
 * buffer and takes out a byte whenever eight bits are ready.
 */
#include "engine/core/Base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t invalid = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeReverseTable() {
    std::array<std::uint8_t, 256> table{};
    // Every entry starts as invalid because 0 is a real value, that of 'A'.
    table.fill(invalid);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}

constexpr auto reverseTable = MakeReverseTable();

std::uint8_t ValueOf(char c) {
    // The cast keeps characters above 127 from becoming negative indexes where char is signed.
    return reverseTable[static_cast<unsigned char>(c)];
}

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups of four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" is 0x4D616E, which splits into 19, 22, 5, 46 and gives "TWFu". Going through
        // unsigned char stops sign extension from spilling into the other bytes.
        const std::uint32_t triple = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1]))
                                         << 8 |
                                     static_cast<unsigned char>(bytes[i + 2]);
        text += alphabet[triple >> 18 & 0x3F];
        text += alphabet[triple >> 12 & 0x3F];
        text += alphabet[triple >> 6 & 0x3F];
        text += alphabet[triple & 0x3F];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 0)
        return text;
    // One or two bytes remain, and the missing ones count as zero bits: "M" gives 19 and 16, so
    // "TQ==".
    std::uint32_t triple = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2)
        triple |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    text += alphabet[triple >> 18 & 0x3F];
    text += alphabet[triple >> 12 & 0x3F];
    text += rest == 2 ? alphabet[triple >> 6 & 0x3F] : '=';
    text += '=';
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    // At most two trailing '=' are taken as padding. Any other '=' reaches the loop below, where
    // the table reports it as invalid.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t dataChars = text.size() - padding;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < dataChars; ++i) {
        const std::uint8_t value = ValueOf(text[i]);
        if (value == invalid)
            return std::nullopt;
        // At most 6 bits are pending before this step, so the mask drops only bits of bytes
        // already written.
        buffer = (buffer << 6 | value) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // For "TQ==" the buffer is 0x4D0 with 12 bits; shifting by the 4 left over yields
            // 0x4D, 'M'. "TR==" would leave 0001 over and be refused below.
            bytes += static_cast<char>(buffer >> bits & 0xFF);
        }
    }
    // Bits left over after the last whole byte must be zero: otherwise two different
    // texts would decode to the same bytes.
    if (bits > 0 && (buffer & ((1u << bits) - 1)) != 0)
        return std::nullopt;
    return bytes;
}

} // namespace engine
