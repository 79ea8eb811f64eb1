/*
 * Checks the encoder and decoder against fixed pairs, against each other on binary data, and on
 * malformed text, where Decode answers nullopt.
 */
#include "engine/Base64.h"

#include <gtest/gtest.h>

namespace {

using engine::Base64;

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    // In the last row the bytes FB FF split into the six-bit values 62, 63 and 60, giving '+', '/'
    // and '8'.
    const struct {
        const char* plain;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(std::string_view(c.plain)), c.encoded);
        EXPECT_EQ(Base64::DecodeToString(c.encoded), c.plain) << c.encoded;
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(255 - i));
    // Lengths 0, 85, 170 and 255 leave 0, 1, 2 and 0 bytes over after groups of three, so all the
    // padding forms occur.
    for (std::size_t length = 0; length <= bytes.size(); length += 85) {
        const std::span<const std::uint8_t> part(bytes.data(), length);
        const auto back = Base64::Decode(Base64::Encode(part));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, std::vector<std::uint8_t>(part.begin(), part.end()));
    }
}

TEST(Base64, SkipsLineBreaksAndRejectsBadInput) {
    EXPECT_EQ(Base64::DecodeToString("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(Base64::DecodeToString(" Zg = = "), "f");
    EXPECT_EQ(Base64::DecodeToString("Zm9vYm FyZm9v\nYg=="), "foobarfoob");  // a break inside a group
    // The '-' and '_' of the URL-safe alphabet are refused too.
    for (const char* bad :
         {"Zm9", "Zm=v", "Zg=", "Z===", "====", "Zm9v!", "Zg==Zg==", "Zm9-", "Zm9_", "\xc3\xa9\xc3\xa9"})
        EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
}

}  // namespace
