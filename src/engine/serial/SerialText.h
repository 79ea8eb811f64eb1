#pragma once

// Text helpers shared by the text formats of this folder. Locale-independent throughout.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::serial::detail {

// Shortest text that reads back as exactly the same value ("0.1", "1", "1e+20").
void AppendShortest(std::string& out, float value);
void AppendShortest(std::string& out, double value);
void AppendInt(std::string& out, std::int64_t value);

// Appends `text`, replacing every ill-formed UTF-8 sequence by U+FFFD, so that a text taken
// from anywhere cannot make a whole document unreadable.
void AppendValidUtf8(std::string& out, std::string_view text);

std::string_view TrimSpace(std::string_view text);

// Whole-text parses (no surrounding spaces). Overflow gives OutOfRange via `outOfRange`.
std::optional<std::int64_t> ParseInt64(std::string_view text, bool* outOfRange = nullptr);
std::optional<float> ParseFloat(std::string_view text, bool* outOfRange = nullptr);
std::optional<double> ParseDouble(std::string_view text, bool* outOfRange = nullptr);

}  // namespace engine::serial::detail
