/*
 * Pins down the UTF-8 text helpers with tables of inputs and expected results: decoding and
 * encoding, reversal, case mapping, splitting and joining, trimming and replacing. Malformed bytes
 * are input like any other and come out as U+FFFD instead of causing a failure. Where two
 * operations undo each other, the same row is run through both, limited to the inputs for which
 * that holds.
 */
#include "engine/TextUtil.h"

#include <gtest/gtest.h>

namespace {

using engine::TextUtil;

TEST(TextUtil, DecodesUtf8AndReplacesEachBadSequenceOnce) {
    const struct {
        // std::string rather than a char pointer, because one row consists of a single zero byte.
        std::string bytes;
        std::u32string codePoints;
        bool valid;
    } cases[] = {
        {"aé日😀", U"aé日😀", true},
        {"\xEF\xBF\xBD", U"\uFFFD", true},  // a real replacement character is valid text
        {"a\x80"
         "b",
         U"a\uFFFDb", false},            // stray continuation byte
        {"\xE6\x97", U"\uFFFD", false},  // truncated sequence
        {"\xE6\x97"
         "a",
         U"\uFFFDa", false},                                       // truncated, next byte kept
        {"\xC0\xAF", U"\uFFFD\uFFFD", false},                      // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", false},            // encoded surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", false},  // past U+10FFFF
        {"\xFF", U"\uFFFD", false},
        {std::string("\0", 1), std::u32string(1, U'\0'), true},
    };
    // The start of a sequence that could have been valid becomes one replacement: E6 97 gives one.
    // Bytes that can never form a character are replaced singly, so the overlong C0 AF gives two
    // and the surrogate ED A0 80 gives three.
    for (const auto& c : cases) {
        EXPECT_EQ(TextUtil::DecodeUtf8(c.bytes), c.codePoints);
        EXPECT_EQ(TextUtil::IsValidUtf8(c.bytes), c.valid);
        EXPECT_EQ(TextUtil::CodePointCount(c.bytes), c.codePoints.size());
        EXPECT_TRUE(TextUtil::IsValidUtf8(TextUtil::Sanitize(c.bytes)));
        // Only valid input survives the round trip; a bad byte such as FF would come back as the
        // three bytes of U+FFFD.
        if (c.valid) {
            EXPECT_EQ(TextUtil::EncodeUtf8(c.codePoints), c.bytes);
        }
    }
    // A surrogate and a value past the end each become a replacement, while 0x10FFFF, the last
    // code point, passes.
    EXPECT_EQ(TextUtil::EncodeUtf8(std::u32string{0xD800, 0x110000, 0x10FFFF}), "\uFFFD\uFFFD\U0010FFFF");
}

TEST(TextUtil, ReversesCodePointsNotBytes) {
    EXPECT_EQ(TextUtil::ReverseCodePoints("abc"), "cba");
    EXPECT_EQ(TextUtil::ReverseCodePoints("日本語"), "語本日");
    EXPECT_EQ(TextUtil::ReverseCodePoints("a😀b"), "b😀a");
    // The bad byte is decoded first, so it is the replacement character that moves to the front.
    EXPECT_EQ(TextUtil::ReverseCodePoints("a\xFF"),
              "\uFFFD"
              "a");
    EXPECT_EQ(TextUtil::ReverseCodePoints(""), "");
}

TEST(TextUtil, CaseMappingCoversTheChosenScripts) {
    // Lower and upper are not inverses: both sigma forms lower to the same letter, and the
    // titlecase digraph changes in both directions.
    const struct {
        const char* text;
        const char* lower;
        const char* upper;
    } cases[] = {
        {"Hello, World! 42", "hello, world! 42", "HELLO, WORLD! 42"},
        {"ÀÉÎõü", "àéîõü", "ÀÉÎÕÜ"},     // Latin-1
        {"ĀğŁŽ", "āğłž", "ĀĞŁŽ"},        // Latin Extended-A
        {"ƁǅȺ", "ɓǆⱥ", "ƁǄȺ"},           // Latin Extended-B, titlecase digraph
        {"ΑΒΓ Σς", "αβγ σσ", "ΑΒΓ ΣΣ"},  // Greek, final sigma folds
        {"ДЖЯ ёѢ", "джя ёѣ", "ДЖЯ ЁѢ"},  // Cyrillic
        {"Աբ", "աբ", "ԱԲ"},              // Armenian
        {"ＡＢｃ", "ａｂｃ", "ＡＢＣ"},  // full-width Latin
        {"İ", "i", "İ"},                 // folding has only a two-letter form
        {"ß", "ß", "ß"},                 // no single-letter capital
        {"ÿ", "ÿ", "Ÿ"},
        {"µſ", "μs", "ΜS"},
        {"日本語 한국어", "日本語 한국어", "日本語 한국어"},  // other scripts unchanged
        {"a\xFF", "a\uFFFD", "A\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextUtil::ToLower(c.text), c.lower) << c.text;
        EXPECT_EQ(TextUtil::ToUpper(c.text), c.upper) << c.text;
    }
    // Final and ordinary sigma compare equal, but the sharp s matches only itself, which is why
    // the second text keeps it and does not spell SS.
    EXPECT_TRUE(TextUtil::EqualsIgnoreCase("Straße ΣΟΦΟΣ", "STRAßE σοφος"));
    EXPECT_EQ(TextUtil::ToLowerAscii("ÀBC"), "Àbc");
    EXPECT_EQ(TextUtil::ToUpperAscii("àbc"), "àBC");
}

TEST(TextUtil, SplitKeepsEmptyPiecesAndJoinUndoesIt) {
    // A text with n separators yields n + 1 pieces, so "|" gives two empty ones and an empty text
    // gives one. An empty separator returns the text whole.
    const struct {
        const char* text;
        const char* separator;
        std::vector<std::string> parts;
    } cases[] = {
        {"12:1|15:3", "|", {"12:1", "15:3"}},
        {"a||b", "|", {"a", "", "b"}},
        {"", "|", {""}},
        {"|", "|", {"", ""}},
        {"x{PARAM_SEP}y{PARAM_SEP}", "{PARAM_SEP}", {"x", "y", ""}},
        {"a|ROOMDELIMITER|b", "|ROOMDELIMITER|", {"a", "b"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextUtil::Split(c.text, c.separator), c.parts) << c.text;
        // The round trip is asked only of separators that can divide a text.
        if (*c.separator != '\0') {
            EXPECT_EQ(TextUtil::Join(c.parts, c.separator), c.text);
        }
    }
    EXPECT_EQ(TextUtil::Split("1,2,3", ','), (std::vector<std::string>{"1", "2", "3"}));

    // The cut is made at the first separator only, so later ones stay in the second half. Without
    // a separator the result is nullopt, not a pair.
    const auto halves = TextUtil::SplitFirst("record||room||more", "||");
    ASSERT_TRUE(halves.has_value());
    EXPECT_EQ(halves->first, "record");
    EXPECT_EQ(halves->second, "room||more");
    EXPECT_EQ(TextUtil::SplitFirst("record", "||"), std::nullopt);
}

TEST(TextUtil, TrimAndReplace) {
    EXPECT_EQ(TextUtil::Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(TextUtil::TrimStart("  a "), "a ");
    EXPECT_EQ(TextUtil::TrimEnd("  a "), "  a");
    EXPECT_EQ(TextUtil::Trim("   "), "");

    // In "aaa" the match at 0 becomes b and the scan goes on behind it, leaving one a: "ba". An
    // empty search text changes nothing.
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"a|b:c", "|", "*PIPE*", "a*PIPE*b:c"},
        {"a*PIPE*b", "*PIPE*", "|", "a|b"},
        {"aaa", "aa", "b", "ba"},  // left to right, no overlaps
        {"abc", "", "x", "abc"},
        {"abab", "ab", "", ""},
        {"x", "x", "xx", "xx"},  // the replacement is not searched again
    };
    for (const auto& c : cases) EXPECT_EQ(TextUtil::Replace(c.text, c.from, c.to), c.expected) << c.text;
}

}  // namespace
