#pragma once

// Base64 with the standard alphabet (A-Z a-z 0-9 + /) and "=" padding.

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
    // Spaces, tabs and line breaks are skipped. Anything else outside the alphabet, a length that
    // is not a multiple of 4, or misplaced padding gives nullopt.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
    static std::optional<std::string> DecodeToString(std::string_view text);
};

} // namespace engine
