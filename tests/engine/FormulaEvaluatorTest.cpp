/*
 * Checks an evaluator for XPath number arithmetic. EvaluateWithReason returns a value with an
 * error text, while Evaluate returns the bare number and gives NaN for a refused formula. As NaN
 * can also be a proper result, the error text is what tells the two apart.
 */
#include "engine/FormulaEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::FormulaEvaluator;

constexpr double InfD = std::numeric_limits<double>::infinity();

TEST(FormulaEvaluator, ComputesXPathNumberArithmetic) {
    // The result of mod takes the sign of its left operand: -7 mod 3 is -1, 7 mod -3 is 1. Equal
    // operators group from the left, so 10-2-3 is 5 and not 11. Negating 0 gives negative zero,
    // hence 1 div -0 is minus infinity.
    const struct {
        const char* formula;
        double value;
    } cases[] = {
        {"1+2", 3},       {"2*3+4", 10},       {"2+3*4", 14},      {"10 div 4", 2.5},    {"7 mod 3", 1},
        {"-7 mod 3", -1}, {"7 mod -3", 1},     {"5.5 mod 2", 1.5}, {"-(2+3)", -5},       {"--3", 3},
        {"2-1", 1},       {"2 - -1", 3},       {"-2*3", -6},       {" 1.5 * 2 ", 3},     {".5+5.", 5.5},
        {"2div 2", 1},    {"(1+2)*(3+4)", 21}, {"10-2-3", 5},      {"8 div 2 div 2", 2}, {"\t4\n*\r2", 8},
        {"1 div 0", InfD}, {"-1 div 0", -InfD},  {"1 div -0", -InfD}, {"007", 7},
    };
    for (const auto& c : cases) {
        const auto result = FormulaEvaluator::EvaluateWithReason(c.formula);
        EXPECT_TRUE(result.Ok()) << c.formula << ": " << result.error;
        EXPECT_EQ(result.value, c.value) << c.formula;
    }
    // NaN from arithmetic itself is a result, not a refusal.
    for (const char* formula : {"0 div 0", "5 mod 0"}) {
        const auto result = FormulaEvaluator::EvaluateWithReason(formula);
        EXPECT_TRUE(result.Ok()) << formula;
        EXPECT_TRUE(std::isnan(result.value)) << formula;
    }
}

TEST(FormulaEvaluator, AnythingButArithmeticIsNaNWithAReason) {
    // XPath numbers have no exponent, which rules out 1e5. "2 div3" fails because the operator's
    // name runs on into the digit, though "2div 2" is accepted.
    for (const char* formula : {"2 + abc", "abc",     "3 +",        "3 -",     "2 *",   "",           "   ",   "1e5",
                                "(1",      "1)",      "()",         "2 * * 3", "1 = 1", "2 div3",     "1,5",   "$x",
                                "1 2",     "2 and 1", "count(//x)", "*",       "7 mod", "1 + (2 * )", "1.2.3", "é"}) {
        const auto result = FormulaEvaluator::EvaluateWithReason(formula);
        EXPECT_TRUE(std::isnan(result.value)) << formula;
        EXPECT_FALSE(result.error.empty()) << formula;
        EXPECT_TRUE(std::isnan(FormulaEvaluator::Evaluate(formula))) << formula;
    }
    EXPECT_NE(FormulaEvaluator::EvaluateWithReason("2 + abc").error.find("abc"), std::string::npos);
}

TEST(FormulaEvaluator, CapsLengthAndNesting) {
    const auto nested = [](int depth) {
        return std::string(static_cast<std::size_t>(depth), '(') + "1" +
               std::string(static_cast<std::size_t>(depth), ')');
    };
    EXPECT_EQ(FormulaEvaluator::Evaluate(nested(FormulaEvaluator::MaxNesting)), 1);
    EXPECT_TRUE(std::isnan(FormulaEvaluator::Evaluate(nested(FormulaEvaluator::MaxNesting + 1))));
    EXPECT_TRUE(std::isnan(FormulaEvaluator::Evaluate(nested(2000))));  // refused, not a deep recursion

    std::string sum = "1";
    while (sum.size() + 2 <= FormulaEvaluator::MaxLength) sum += "+1";
    // A sum of n ones has 2n - 1 characters, so "1+1+1" with its 5 characters gives (5 + 1) / 2 =
    // 3.
    EXPECT_EQ(FormulaEvaluator::Evaluate(sum), static_cast<double>((sum.size() + 1) / 2));
    // The loop stopped when two more characters would pass the limit, so this addition crosses it.
    sum += "+1";
    EXPECT_TRUE(std::isnan(FormulaEvaluator::Evaluate(sum)));

    // Unary minus runs are handled without recursion.
    EXPECT_EQ(FormulaEvaluator::Evaluate(std::string(4000, '-') + "1"), 1);
    // A huge literal overflows to infinity; a long fraction of zeros reads as 0.
    EXPECT_EQ(FormulaEvaluator::Evaluate(std::string(400, '9')), InfD);
    // The value, 1e-401, is below the smallest double.
    EXPECT_EQ(FormulaEvaluator::Evaluate("0." + std::string(400, '0') + "1"), 0);
}

}  // namespace
