/*
 * Converts numbers to text and back without consulting the locale. On the way out, std::to_chars
 * produces scientific digits and one layout step turns them into plain or E notation, with NaN,
 * infinities and zero handled beforehand. On the way in, text is trimmed, its sign removed, and
 * the rest checked and rewritten before std::from_chars sees it; failure is an empty optional.
 * Nothing is kept between calls. The two directions meet when a very large double is formatted,
 * since its text is parsed to confirm that it still reads back.
 */
#include "engine/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// Compares against a fixed set, so the result does not follow the C locale, and a negative char
// needs no cast as it would with std::isspace.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Folds only ASCII letters of the first argument, so the second must already be lower case: "NaN"
// matches "nan", but nothing matches "NaN" passed second.
bool EqualsNoCase(std::string_view a, std::string_view lowerB) {
    if (a.size() != lowerB.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerB[i]) return false;
    }
    return true;
}

// Lays out the digits of a scientific-form text ("-d.ddde+XX", as std::to_chars writes it) in the
// general format: plain notation when -5 < exponent < threshold, else "d.dddE+XX".
std::string Layout(std::string_view scientific, int threshold) {
    std::string out;
    std::size_t i = 0;
    if (i < scientific.size() && scientific[i] == '-') {
        out.push_back('-');
        ++i;
    }
    // Collects the mantissa digits without the point, so "1.5e+03" leaves "15" here and 3 in
    // exponent. The point is placed again below from the exponent alone.
    std::string digits;
    while (i < scientific.size() && scientific[i] != 'e') {
        if (scientific[i] != '.') digits.push_back(scientific[i]);
        ++i;
    }
    int exponent = 0;
    if (i < scientific.size()) {
        ++i;  // 'e'
        // std::from_chars accepts a leading minus but not a plus, so the plus has to be skipped or
        // the exponent would stay 0.
        if (i < scientific.size() && scientific[i] == '+') ++i;
        std::from_chars(scientific.data() + i, scientific.data() + scientific.size(), exponent);
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    const int count = static_cast<int>(digits.size());
    if (exponent > -5 && exponent < threshold) {
        // Below one: digits "15" with exponent -3 need two zeros after the point, giving "0.0015".
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else if (count <= exponent + 1) {
            // All digits lie left of the point: "15" with exponent 3 is padded with two zeros to
            // "1500".
            out += digits;
            out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
        } else {
            // The point falls inside the digits: "1234" with exponent 1 splits after two digits
            // into "12.34".
            out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
            out.push_back('.');
            out.append(digits, static_cast<std::size_t>(exponent + 1));
        }
        return out;
    }
    out.push_back(digits[0]);
    if (count > 1) {
        out.push_back('.');
        out.append(digits, 1);
    }
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // The exponent has at least two digits, as in "1E+07"; three-digit exponents are written in
    // full.
    if (magnitude < 10) out.push_back('0');
    out += std::to_string(magnitude);
    return out;
}

// NaN, infinities and zero are written the same way by every format.
bool FormatSpecial(double value, std::string& out) {
    if (std::isnan(value)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out = value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    // Negative zero also compares equal to 0.0, so its sign is dropped and it is written "0".
    if (value == 0.0) {
        out = "0";
        return true;
    }
    return false;
}

// Calls std::to_chars without a precision, which yields the fewest digits that read back to the
// same T. The value must reach it as T: 0.1f gives "0.1", while the same value widened to double
// would need many more digits. The threshold only picks the notation and does not limit digits, so
// 16777216f with threshold 7 becomes "1.6777216E+07".
template <typename T>
std::string FormatShortest(T value, int threshold) {
    std::string special;
    if (FormatSpecial(static_cast<double>(value), special)) return special;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return Layout(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), threshold);
}

// The text of a number without its sign, checked against the accepted grammar and rewritten to a
// form every from_chars takes ("5." -> "5", ".5" -> "0.5"). `decimalExponent` is roughly the
// power of ten of the value, used to tell overflow from underflow.
bool NormalizeUnsigned(std::string_view text, std::string& out, long& decimalExponent) {
    std::size_t i = 0;
    const std::size_t intStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    const std::string_view intPart = text.substr(intStart, i - intStart);
    std::string_view fracPart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fracStart = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        fracPart = text.substr(fracStart, i - fracStart);
    }
    // A lone "." or an empty text has no digits on either side and is rejected, while "5." and
    // ".5" pass.
    if (intPart.empty() && fracPart.empty()) return false;
    std::string_view expPart;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const std::size_t expStart = ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t digitsStart = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == digitsStart) return false;
        expPart = text.substr(expStart, i - expStart);
    }
    // Anything left over, such as a second point or a trailing letter, fails the whole text.
    if (i != text.size()) return false;

    out.assign(intPart.empty() ? std::string_view("0") : intPart);
    if (!fracPart.empty()) {
        out.push_back('.');
        out.append(fracPart);
    }
    long exponent = 0;
    if (!expPart.empty()) {
        out.push_back('e');
        out.append(expPart);
        std::string_view digits = expPart;
        bool negative = false;
        if (digits.front() == '+' || digits.front() == '-') {
            negative = digits.front() == '-';
            digits.remove_prefix(1);
        }
        // Clamp huge exponents; only the sign of the estimate matters past a few thousand.
        for (char c : digits) {
            exponent = std::min(exponent * 10 + (c - '0'), 1000000L);
        }
        if (negative) exponent = -exponent;
    }
    // The estimate is the power of ten when the value is written as 0.d...: "123" gives 3, "0.001"
    // gives -2 and "1e400" gives 401. Leading zeros are skipped so that they do not inflate it.
    const std::size_t firstNonZero = intPart.find_first_not_of('0');
    if (firstNonZero != std::string_view::npos) {
        decimalExponent = exponent + static_cast<long>(intPart.size() - firstNonZero);
    } else {
        const std::size_t fracNonZero = fracPart.find_first_not_of('0');
        decimalExponent = fracNonZero == std::string_view::npos ? 0 : exponent - static_cast<long>(fracNonZero);
    }
    return true;
}

// The sign is taken off first because std::from_chars rejects a plus, and is applied again at the
// end, so "-0" yields negative zero. A second sign, as in "+-5", fails the grammar check. NaN
// ignores its sign.
template <typename T>
std::optional<T> ParseReal(std::string_view text) {
    text = TrimSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (EqualsNoCase(text, "nan")) return std::numeric_limits<T>::quiet_NaN();
    if (EqualsNoCase(text, "infinity") || EqualsNoCase(text, "inf"))
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();

    std::string normalized;
    long decimalExponent = 0;
    if (!NormalizeUnsigned(text, normalized, decimalExponent)) return std::nullopt;
    T value{};
    const auto result =
        std::from_chars(normalized.data(), normalized.data() + normalized.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // The same error code covers both ends of the range, so the estimate decides: "1e400" as a
        // double is rejected, while "1e-400" (estimate -399) becomes zero.
        if (decimalExponent > 0) return std::nullopt;
        value = T(0);
    } else if (result.ec != std::errc() || result.ptr != normalized.data() + normalized.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Reads a single comma as the decimal point when the text has no point, so "1,5" is 1.5 and
// "1,234" is 1.234, not a thousand. Text with several commas, or a comma and a point, goes on
// unchanged and is rejected by the strict parser.
template <typename T>
std::optional<T> ParseRealLenient(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find('.') != std::string_view::npos ||
        text.find(',', comma + 1) != std::string_view::npos)
        return ParseReal<T>(text);
    std::string swapped(text);
    swapped[comma] = '.';
    return ParseReal<T>(swapped);
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
    text = TrimSpace(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // With the plus gone, std::from_chars would accept the minus in "+-5", so that pair is
        // refused here.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    const std::size_t digitsStart = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() == digitsStart) return std::nullopt;
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // The end pointer check rejects partial reads such as "12a"; a value outside T's range fails
    // through the error code.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// The count is clamped to 1 through 17 and also serves as the threshold for E notation. Layout
// sees the exponent after rounding, so 9999999.6 at 7 digits becomes "1E+07".
std::string FormatGeneral(double value, int significantDigits) {
    std::string special;
    if (FormatSpecial(value, special)) return special;
    const int digits = std::clamp(significantDigits, 1, 17);
    char buffer[64];
    // Precision counts the digits after the point, hence one less than the significant digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
    std::string text = Layout(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), digits);
    // Rounding the largest doubles to fewer digits can pass the largest double, and such a text
    // reads back as an overflow: those are cut toward zero instead, so every text reads back.
    if (std::abs(value) < 1e308 || ParseReal<double>(text)) return text;
    // Sixteen digits after the point make 17 significant ones, enough to identify any double, so
    // cutting this text shortens the value instead of rounding it up.
    const auto exact = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
    const std::string_view full(buffer, static_cast<std::size_t>(exact.ptr - buffer));
    const std::size_t mantissa = value < 0 ? 1 : 0;
    // Counts the characters to keep: a possible minus, the first digit, then the point with the
    // remaining digits. For the largest double at 15 digits that is 16 characters,
    // "1.79769313486231", to which "e+308" is joined again.
    const std::size_t kept = mantissa + 1 + (digits > 1 ? static_cast<std::size_t>(digits) : 0);
    const std::string cut = std::string(full.substr(0, kept)) + std::string(full.substr(full.find('e')));
    return Layout(cut, digits);
}

// Widening float to double is exact, so the seven digits are rounded from the float's true value.
std::string FormatFloat(float value) { return FormatGeneral(value, 7); }
std::string FormatDouble(double value) { return FormatGeneral(value, 15); }
std::string FormatFloatRoundTrip(float value) { return FormatShortest(value, 7); }
std::string FormatDoubleRoundTrip(double value) { return FormatShortest(value, 15); }

std::string FormatInt(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }
std::optional<float> ParseFloatLenient(std::string_view text) { return ParseRealLenient<float>(text); }
std::optional<double> ParseDoubleLenient(std::string_view text) { return ParseRealLenient<double>(text); }
std::optional<std::int32_t> ParseInt(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }

}  // namespace engine
