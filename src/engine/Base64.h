#pragma once

// Base64 with the standard alphabet (A-Z a-z 0-9 + /) and "=" padding.
//
// Both directions work on views and write straight into one output buffer sized up front, four
// symbols (three bytes) at a time: save texts are megabytes, and a per-character append was most
// of their cost.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    // Appends the encoding of `bytes` to `out`.
    static void AppendEncoded(std::string& out, std::span<const std::uint8_t> bytes);
    // Spaces, tabs and line breaks are skipped. Anything else outside the alphabet, a length that
    // is not a multiple of 4, or misplaced padding gives nullopt.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
    // The same into `out` (replacing its contents, reusing its capacity); false as above, with
    // `out` unspecified.
    static bool Decode(std::string_view text, std::vector<std::uint8_t>& out);
    static std::optional<std::string> DecodeToString(std::string_view text);
};

}  // namespace engine
