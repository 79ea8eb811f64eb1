#pragma once

// UTF-8 text helpers. Decoding never fails: each invalid sequence (a stray continuation byte, a
// truncated or overlong sequence, a surrogate, a value past U+10FFFF) reads as one U+FFFD.
//
// Case mapping (one choice for every device): ToLower is Unicode simple case folding, ToUpper the
// simple uppercase mapping, both one code point to one code point, for ASCII, Latin-1, Latin
// Extended-A and -B, IPA Extensions, Greek and Coptic (U+0370-03FF), Cyrillic with its supplement
// (U+0400-052F), Armenian and the full-width Latin letters (tables from Unicode 14); every other
// script is left unchanged. Folding maps
// final sigma to sigma and long s to s, so lower-cased texts compare as a reader expects; where
// folding has only a multi-letter form, the simple lowercase mapping is used (U+0130 -> "i").
// No language-specific rules (no Turkish dotless i). Results do not depend on the C locale.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class TextUtil {
public:
    static constexpr char32_t ReplacementCharacter = 0xFFFD;

    // The code point starting at `pos`, advancing `pos` past it (by at least one byte).
    // Precondition: pos < text.size().
    static char32_t DecodeNext(std::string_view text, std::size_t& pos);
    static std::u32string DecodeUtf8(std::string_view text);
    // Surrogates and values past U+10FFFF are written as U+FFFD.
    static void AppendUtf8(std::string& out, char32_t codePoint);
    static std::string EncodeUtf8(std::u32string_view codePoints);
    static bool IsValidUtf8(std::string_view text);
    // Invalid bytes replaced by U+FFFD.
    static std::string Sanitize(std::string_view text);
    static std::size_t CodePointCount(std::string_view text);
    // The code points in reverse order (invalid bytes become U+FFFD).
    static std::string ReverseCodePoints(std::string_view text);

    static char32_t ToLower(char32_t codePoint);
    static char32_t ToUpper(char32_t codePoint);
    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
    static std::string ToLowerAscii(std::string_view text);
    static std::string ToUpperAscii(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

    // Every piece between separators, empty pieces included: "a||b" -> {"a", "", "b"}, "" -> {""}.
    // An empty separator gives the whole text as one piece.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator);
    static std::vector<std::string> Split(std::string_view text, char separator);
    // The parts before and after the first separator; nullopt when there is none.
    static std::optional<std::pair<std::string_view, std::string_view>> SplitFirst(std::string_view text,
                                                                                   std::string_view separator);
    static std::string Join(std::span<const std::string> parts, std::string_view separator);

    // ASCII whitespace (space, \t, \n, \v, \f, \r).
    static std::string Trim(std::string_view text);
    static std::string TrimStart(std::string_view text);
    static std::string TrimEnd(std::string_view text);
    // Every non-overlapping occurrence, left to right; an empty `from` changes nothing.
    static std::string Replace(std::string_view text, std::string_view from, std::string_view to);
    static bool StartsWith(std::string_view text, std::string_view prefix);
    static bool EndsWith(std::string_view text, std::string_view suffix);
    static bool Contains(std::string_view text, std::string_view part);
};

}  // namespace engine
