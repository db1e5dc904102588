#include "engine/core/Utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Utf8, AcceptsWellFormedText) {
    const std::string cases[] = {
        "",
        "plain ASCII",
        "\xC2\x80 \xDF\xBF",                                  // two-byte limits U+0080, U+07FF
        "\xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80",             // U+0800, U+D7FF, U+E000
        "拿不到数据1",                                        // three-byte text
        "\xF0\x90\x80\x80 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", // U+10000, an emoji, U+10FFFF
        std::string("nul\0inside", 10),
    };
    for (const auto& text : cases)
        EXPECT_TRUE(engine::Utf8::IsValid(text)) << text;
}

TEST(Utf8, RejectsMalformedSequences) {
    const std::string cases[] = {
        "\x80",             // stray continuation byte
        "ab\xBF",           //
        "\xC0\xAF",         // overlong "/"
        "\xC1\xBF",         // overlong
        "\xE0\x80\xAF",     // overlong three-byte form
        "\xF0\x80\x80\xAF", // overlong four-byte form
        "\xED\xA0\x80",     // UTF-16 surrogate U+D800
        "\xED\xBF\xBF",     // surrogate U+DFFF
        "\xF4\x90\x80\x80", // above U+10FFFF
        "\xF5\x80\x80\x80", // lead byte past the range
        "\xFF",             //
        "\xC3",             // truncated at the end
        "\xE6\x8B",         //
        "\xF0\x9F\x98",     //
        "\xC3(",            // continuation byte missing
        "\xE6\x8B(",        //
        "\xF0\x9F\x98(",    //
    };
    for (const auto& text : cases)
        EXPECT_FALSE(engine::Utf8::IsValid(text)) << testing::PrintToString(text);
}

TEST(Utf8, SkipsWholeCharacters) {
    EXPECT_EQ(engine::Utf8::SkipCharacters("abcdefg", 5), 5u);
    EXPECT_EQ(engine::Utf8::SkipCharacters("abcde", 5), 5u);
    EXPECT_EQ(engine::Utf8::SkipCharacters("网络x\xF0\x9F\x98\x80yz", 5), 3u + 3u + 1u + 4u + 1u);
    EXPECT_EQ(engine::Utf8::SkipCharacters("abc", 0), 0u);
    EXPECT_FALSE(engine::Utf8::SkipCharacters("abcd", 5).has_value());
    EXPECT_FALSE(engine::Utf8::SkipCharacters("网络错误", 5).has_value());
    EXPECT_FALSE(engine::Utf8::SkipCharacters("", 1).has_value());
}

} // namespace
