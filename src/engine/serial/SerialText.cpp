/*
 * Turns numbers into text and back through the charconv functions, and repairs or trims text. The
 * appenders add to the end of the caller's string and keep what it already holds, while the
 * parsers give a value only when the whole text is one number. Two private templates do the number
 * work, and the typed functions just choose the type. The UTF-8 appender relies on a check that
 * judges one sequence at a time.
 */
#include "engine/serial/SerialText.h"

#include <charconv>
#include <system_error>

namespace engine::serial::detail {

namespace {

template <class T>
void AppendChars(std::string& out, T value) {
    // 64 characters are enough for these types: an int64 takes at most 20 and the shortest form of
    // a double at most 24, so result.ec is not looked at.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

template <class T>
std::optional<T> ParseWhole(std::string_view text, bool* outOfRange) {
    if (outOfRange) *outOfRange = false;
    if (text.empty()) return std::nullopt;
    T value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end is tested before the range, so "1e999x" is a plain miss and does not set outOfRange,
    // while "1e999" does for a double.
    if (result.ptr != text.data() + text.size()) return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        if (outOfRange) *outOfRange = true;
        return std::nullopt;
    }
    if (result.ec != std::errc{}) return std::nullopt;
    return value;
}

// Length of the well-formed UTF-8 sequence at the start of `text`, 0 when ill-formed.
std::size_t Utf8SequenceLength(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    // Only the second byte has a narrowed range: E0 80 80 would spell U+0000 in three bytes, and
    // its 80 lies below the low of A0.
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

void AppendShortest(std::string& out, float value) { AppendChars(out, value); }
void AppendShortest(std::string& out, double value) { AppendChars(out, value); }
void AppendInt(std::string& out, std::int64_t value) { AppendChars(out, value); }

void AppendValidUtf8(std::string& out, std::string_view text) {
    // Well-formed runs are appended whole; only a bad byte breaks a run.
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text.substr(i));
        if (length > 0) {
            i += length;
            continue;
        }
        // One byte is replaced at a time and the scan resumes right behind it: "a", E2, 82, "b"
        // gives "a", two U+FFFD and "b", because 82 cannot lead a sequence either.
        out.append(text.substr(runStart, i - runStart));
        out += "\xEF\xBF\xBD";
        runStart = ++i;
    }
    out.append(text.substr(runStart));
}

std::string_view TrimSpace(std::string_view text) {
    const char* space = " \t\r\n";
    std::size_t first = text.find_first_not_of(space);
    // Without this exit a text of only spaces would hand npos to substr as its start, which
    // throws.
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

std::optional<std::int64_t> ParseInt64(std::string_view text, bool* outOfRange) {
    return ParseWhole<std::int64_t>(text, outOfRange);
}

std::optional<float> ParseFloat(std::string_view text, bool* outOfRange) { return ParseWhole<float>(text, outOfRange); }

std::optional<double> ParseDouble(std::string_view text, bool* outOfRange) {
    return ParseWhole<double>(text, outOfRange);
}

}  // namespace engine::serial::detail
