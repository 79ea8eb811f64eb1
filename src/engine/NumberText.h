#pragma once

// Number text for every save string, displayed variable, text token, formula and queue text.
// Locale-independent by construction (std::to_chars / std::from_chars): the decimal separator is
// always "." and the C library's locale is never consulted or changed.
//
// Format ("general" format, the same rules for float and double, only the digit count differs):
// - the value is rounded to N significant digits (float: 7, double: 15), trailing zeros dropped;
// - with X the decimal exponent of the rounded value, plain notation is used when -5 < X < N,
//   otherwise exponent notation "d.dddE+XX" (sign always, at least two exponent digits);
// - "NaN", "Infinity", "-Infinity"; negative zero is written "0".
// Examples: 1 -> "1", 0.25 -> "0.25", 12345678 -> "1.234568E+07", 1e-5 -> "1E-05",
// 0.0001 -> "0.0001", -0.5 -> "-0.5".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Up to 7 significant digits (lossy for some floats, by design: this is the save-string format).
std::string FormatFloat(float value);
// Up to 15 significant digits.
std::string FormatDouble(double value);
// The fewest digits (7, else 9 / 15, else 17) that read back to the identical value, same
// notation rules. For records that must round-trip exactly.
std::string FormatFloatRoundTrip(float value);
std::string FormatDoubleRoundTrip(double value);
// General format with 1..17 significant digits (clamped); exponent form when X >= digits.
std::string FormatGeneral(double value, int significantDigits);

std::string FormatInt(std::int64_t value);

// Accepts optional surrounding whitespace, an optional "+" or "-", digits with an optional "."
// (".5" and "5." included), an optional exponent ("e"/"E", optional sign, digits), and the words
// "NaN", "Infinity" (also "inf"), case-insensitive. Anything else, including a "," or trailing
// garbage, gives nullopt. A value too large for the type gives nullopt; one too small gives 0.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// For single-number fields: as ParseFloat, but one "," is also taken as the decimal separator
// when the text has no ".", so that files written on a decimal-comma device still load.
std::optional<float> ParseFloatLenient(std::string_view text);
std::optional<double> ParseDoubleLenient(std::string_view text);

// Decimal integers: optional surrounding whitespace and sign, digits only, range-checked.
std::optional<std::int32_t> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);

}  // namespace engine
