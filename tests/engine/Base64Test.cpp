#include "engine/core/Base64.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Vector {
    std::string bytes;
    std::string text;
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const Vector vectors[] = {{"", ""},
                              {"f", "Zg=="},
                              {"fo", "Zm8="},
                              {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="},
                              {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"},
                              {"\xFB\xFF\xBF", "+/+/"}};
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(engine::Base64::Encode(bytes), text);
        EXPECT_EQ(engine::Base64::Decode(text), bytes) << text;
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryPaddingLength) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    for (std::size_t cut = 0; cut < 3; ++cut) {
        const std::string bytes = all.substr(cut);
        EXPECT_EQ(engine::Base64::Decode(engine::Base64::Encode(bytes)), bytes);
    }
}

TEST(Base64, RejectsMalformedText) {
    const std::string cases[] = {
        "Zg",                    // padding left out
        "Zg=",                   // length not a multiple of four
        "Zm9v\n",                // line break
        "Zm 9v",                 // space inside
        "Zm9v YmFy",             // space between quartets
        "Zm9-",                  // URL-safe alphabet
        "Zm9_",                  //
        "Zm9v!A==",              // character outside the alphabet
        "Zm\xC3\xA9",            // non-ASCII byte
        "====",                  // padding only
        "Z===",                  // three padding characters
        "Zg=a",                  // padding inside the last quartet
        "Zg==Zm9v",              // padding before the end
        "=Zm9",                  // padding at the start
        "Zh==",                  // bits left by padding are not zero
        "Zm9=",                  //
        std::string("Zm\0v", 4), // NUL
    };
    for (const auto& text : cases)
        EXPECT_FALSE(engine::Base64::Decode(text).has_value()) << text;
}

} // namespace
