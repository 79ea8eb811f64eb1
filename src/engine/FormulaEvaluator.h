#pragma once

// Evaluates a variable formula typed by a designer or a player with the number arithmetic of
// XPath 1.0: double arithmetic on decimal numbers ("." only, no exponent form), + - * div mod,
// unary minus, parentheses and whitespace. "div" by zero gives +-Infinity or NaN; "mod" is the
// truncated remainder with the dividend's sign (-7 mod 3 = -1).
//
// The text is data, never code: any other token (a name, "=", "e5", "*" where a number belongs)
// makes the result NaN, as does an incomplete formula. Bounded work: at most MaxLength characters
// and MaxNesting levels of parentheses, else NaN; no recursion deeper than the nesting cap.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct FormulaResult {
    double value = 0.0;  // NaN when the formula was refused
    std::string error;   // why it was refused; empty on success
    bool Ok() const { return error.empty(); }
};

class FormulaEvaluator {
public:
    static constexpr std::size_t MaxLength = 4096;
    static constexpr int MaxNesting = 64;

    static double Evaluate(std::string_view formula);
    static FormulaResult EvaluateWithReason(std::string_view formula);
};

}  // namespace engine
