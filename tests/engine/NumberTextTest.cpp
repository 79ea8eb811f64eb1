/*
 * Fixes the exact text that numbers are written as and the exact set of texts that parse.
 * Formatting comes in a fixed-digit form, which may lose precision, and a round-trip form, which
 * may not; the tests feed both back through the parsers to compare values. Parsers return an empty
 * optional for bad or out-of-range input, so the tests check for a value before they use it. The
 * lenient parsers and the integer functions have their own tables of accepted and refused input.
 */
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using engine::FormatDouble;
using engine::FormatFloat;
using engine::ParseFloat;

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Comparing bytes tells 0.0 from -0.0, which == would treat as equal. NaN never equals itself, so
// two NaNs count as the same here whatever their bits.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

// Seven significant digits are kept and trailing zeros dropped, so 12345678 rounds to
// 1.234568E+07. Exponents have a sign and at least two digits, and negative zero loses its sign.
TEST(NumberText, FormatsFloatInGeneralFormatWithSevenDigits) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1"},
        {0.25f, "0.25"},
        {12345678.0f, "1.234568E+07"},
        {-0.5f, "-0.5"},
        {1e-7f, "1E-07"},
        {1e-5f, "1E-05"},     // exponent -5 is the first in exponent form...
        {0.0001f, "0.0001"},  // ...-4 is still plain
        {0.000012345f, "1.2345E-05"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {1e7f, "1E+07"},        // seven integer digits no longer fit
        {9999999.5f, "1E+07"},  // rounding carries into the exponent
        {100.0f, "100"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {123.456f, "123.456"},
        {-2.5e-6f, "-2.5E-06"},
        {FLT_MAX, "3.402823E+38"},
        {FLT_TRUE_MIN, "1.401298E-45"},
        {-0.0f, "0"},
        {NaN, "NaN"},
        {Inf, "Infinity"},
        {-Inf, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
}

// The switch to exponent form follows the digit count: 123456789012345 has 15 integer digits and
// stays plain, while 1e15 needs 16 and becomes 1E+15.
TEST(NumberText, FormatsDoubleWithFifteenDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {2.5, "2.5"},
        {1e-5, "1E-05"},
        {-1234.5678, "-1234.5678"},
        {1e300, "1E+300"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDouble(c.value), c.text) << c.text;
}

TEST(NumberText, SaveTextRoundTrips) {
    // These values survive seven digits, so the bits must match exactly. Negative zero is left out
    // because it is written as "0" and would come back positive.
    const float values[] = {1.0f, 0.25f, 1.234568E+07f, -0.5f, 1e-7f, NaN, Inf, -Inf, 0.0f, 42.125f};
    for (const float value : values) {
        const std::string text = FormatFloat(value);
        const auto back = ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_TRUE(SameBits(*back, value)) << text;
    }
    // A value needing more than seven digits loses them once, then stays put.
    const std::string once = FormatFloat(0.123456789f);
    // The first pass gives 0.1234568; formatting that value again must not drift any further.
    EXPECT_EQ(FormatFloat(*ParseFloat(once)), once);
}

// The round-trip form uses only as many digits as the value needs: 0.1 takes one, while 1/3 takes
// eight as a float and sixteen as a double.
TEST(NumberText, RoundTripFormatReadsBackEveryFloatExactly) {
    EXPECT_EQ(engine::FormatFloatRoundTrip(0.1f), "0.1");
    EXPECT_EQ(engine::FormatFloatRoundTrip(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(engine::FormatFloatRoundTrip(16777216.0f), "1.6777216E+07");
    EXPECT_EQ(engine::FormatDoubleRoundTrip(0.1), "0.1");
    EXPECT_EQ(engine::FormatDoubleRoundTrip(1.0 / 3.0), "0.3333333333333333");

    // Walk bit patterns across the whole range, subnormals and both signs included.
    for (std::uint64_t bits = 1; bits < 0x100000000ull; bits += 40503) {
        const auto pattern = static_cast<std::uint32_t>(bits);
        float value;
        // Copying the bytes is the well-defined way to view an integer pattern as a float. Some
        // patterns are NaNs, which SameBits accepts with any payload.
        std::memcpy(&value, &pattern, sizeof value);
        const std::string text = engine::FormatFloatRoundTrip(value);
        const auto back = ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        // The second condition lets a zero come back with the other sign.
        ASSERT_TRUE(SameBits(*back, value) || (value == 0 && *back == 0)) << text;
    }
    const double doubles[] = {0.1, 1.0 / 3.0, 5e-324, DBL_MAX, -123456.789e-200, 9007199254740993.0};
    for (const double value : doubles) {
        const auto back = engine::ParseDouble(engine::FormatDoubleRoundTrip(value));
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(SameBits(*back, value)) << engine::FormatDoubleRoundTrip(value);
    }
}

// Every finite number's text reads back as a finite number, at any digit count: the largest
// doubles must not round up past the largest double.
TEST(NumberText, EveryFormattedFiniteNumberParsesBack) {
    const double extremes[] = {
        DBL_MAX,  -DBL_MAX, std::nextafter(DBL_MAX, 0.0), 1.7976931348623e308, DBL_MIN, 5e-324, FLT_MAX,
        -FLT_MAX, 1e308,    9.9999999999999999e307};
    for (const double value : extremes) {
        // Few digits are the hard case: the largest double, about 1.797E+308, would round to
        // 2E+308 at one digit, which no double can hold.
        for (int digits = 1; digits <= 17; ++digits) {
            const std::string text = engine::FormatGeneral(value, digits);
            const auto back = engine::ParseDouble(text);
            ASSERT_TRUE(back.has_value()) << value << " at " << digits << " digits: " << text;
            EXPECT_TRUE(std::isfinite(*back)) << text;
            // The allowed error is one unit in the last kept digit, relative to the value: three
            // digits allow 1 percent. This leaves room for rounding towards zero near the limit.
            EXPECT_LE(std::abs(*back - value), std::abs(value) * std::pow(10.0, 1 - digits)) << text;
        }
        const auto asFloat = engine::ParseFloat(FormatFloat(static_cast<float>(value)));
        EXPECT_TRUE(asFloat.has_value()) << FormatFloat(static_cast<float>(value));
    }
    // Ordinary rounding would end in 232, since the next digits are 57, but that lies above the
    // largest double. The last digit is therefore cut down to 231.
    EXPECT_EQ(FormatDouble(DBL_MAX), "1.79769313486231E+308");
    EXPECT_EQ(FormatDouble(-DBL_MAX), "-1.79769313486231E+308");
}

// Blanks around the number are ignored, but blanks inside it, a second sign, a bare exponent or
// trailing characters make the whole text invalid.
TEST(NumberText, ParsesOnlyTheAcceptedForms) {
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"1", 1.0f},
        {" 1.5 ", 1.5f},
        {"\t-0.25\n", -0.25f},
        {"+2", 2.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1E-07", 1e-7f},
        {"1.234568E+07", 12345680.0f},
        {"1e3", 1000.0f},
        {"-1e-50", -0.0f},       // underflow reads as zero
        {"1e39", std::nullopt},  // too large for a float
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1,5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"abc", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {".", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"1e5x", std::nullopt},
        {"nan(1)", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseFloat(c.text);
        // ASSERT stops here on a mismatch, because the comparison below reads both optionals.
        ASSERT_EQ(parsed.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (parsed) {
            // Comparing bits also checks the sign of zero, so "-1e-50" has to underflow to -0.0
            // and not 0.0.
            EXPECT_TRUE(SameBits(*parsed, *c.value)) << c.text;
        }
    }
    // A refused text falls back to 0, which is not NaN, so it fails the check instead of passing
    // unnoticed.
    for (const char* text : {"NaN", "nan", " NaN "}) EXPECT_TRUE(std::isnan(ParseFloat(text).value_or(0))) << text;
    EXPECT_EQ(ParseFloat("Infinity"), Inf);
    EXPECT_EQ(ParseFloat("-Infinity"), -Inf);
    EXPECT_EQ(ParseFloat("+inf"), Inf);
    // The range check follows the target type: 1e39 is refused as a float but fits a double, and
    // 1e400 fits neither.
    EXPECT_EQ(engine::ParseDouble("1e39"), 1e39);
    EXPECT_EQ(engine::ParseDouble("1e400"), std::nullopt);
}

// A comma counts only as the decimal mark, never as a thousands separator. A second comma, or a
// comma together with a point, is refused.
TEST(NumberText, LenientParsingAlsoTakesADecimalComma) {
    EXPECT_EQ(engine::ParseFloatLenient("1,5"), 1.5f);
    EXPECT_EQ(engine::ParseFloatLenient(" -0,25 "), -0.25f);
    EXPECT_EQ(engine::ParseFloatLenient("2.5"), 2.5f);
    EXPECT_EQ(engine::ParseDoubleLenient("3,75"), 3.75);
    EXPECT_EQ(engine::ParseFloatLenient("1,5,6"), std::nullopt);
    EXPECT_EQ(engine::ParseFloatLenient("1,000.5"), std::nullopt);
    EXPECT_EQ(engine::ParseFloatLenient(","), std::nullopt);
}

// Values past the limits are refused, not wrapped or clamped. The negative range reaches one
// further than the positive, so 2147483648 parses only with a minus sign.
TEST(NumberText, ParsesIntegersWithRangeChecks) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+3", 3},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"1.0", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"12a", std::nullopt},
        {"0x1", std::nullopt},
        {"+-1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::ParseInt(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(engine::ParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(engine::ParseInt64("9223372036854775808"), std::nullopt);
    // The magnitude of INT64_MIN does not fit in a signed 64-bit integer, so this catches a
    // formatter that simply negates its input.
    EXPECT_EQ(engine::FormatInt(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(engine::FormatInt(0), "0");
}

}  // namespace
