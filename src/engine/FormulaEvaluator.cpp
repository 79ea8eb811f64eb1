/*
 * Computes a numeric formula in one pass from left to right, working out values while it parses
 * instead of building a tree. EvaluateWithReason checks the length and runs a fresh Parser, whose
 * methods share the read position, the nesting depth and the first error. A parse method that
 * fails returns false, its callers pass that up, and the result is NaN with a reason. Arithmetic
 * such as "1 div 0" is no failure: it gives infinity with an empty reason.
 */
#include "engine/FormulaEvaluator.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
// '-' and '.' may continue a name, as in XPath, so "5 mod-2" is refused for the name "mod-2" while
// "5 mod -2" is accepted.
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c) || c == '-' || c == '.'; }
bool IsFormulaSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// C++ leaves division by zero undefined, so the IEEE results are spelled out. signbit also sees
// the sign of a negative zero: 1 by -0.0 gives minus infinity, and 0 by 0 gives NaN.
double Divide(double a, double b) {
    if (b != 0.0) return a / b;
    if (a == 0.0 || std::isnan(a)) return NaN;
    const bool negative = std::signbit(a) != std::signbit(b);
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

// Recursive descent over the XPath grammar restricted to numbers:
//   Additive       := Multiplicative (('+' | '-') Multiplicative)*
//   Multiplicative := Unary (('*' | 'div' | 'mod') Unary)*
//   Unary          := '-'* Primary
//   Primary        := Number | '(' Additive ')'
// Only '(' recurses, so the stack depth is bounded by MaxNesting.
class Parser {
public:
    explicit Parser(std::string_view text) : text(text) {}

    bool Run(double& value) {
        SkipSpace();
        if (pos == text.size()) return Fail("empty formula");
        if (!Additive(value)) return false;
        // Additive stops at the end or at a ')' that it did not open, so "1)" is reported as
        // unmatched at position 2.
        if (pos != text.size()) return Fail(text[pos] == ')' ? "unmatched ')' at " + Where() : Unexpected());
        return true;
    }

    const std::string& Error() const { return error; }

private:
    enum class Op { None, Add, Subtract, Multiply, Divide, Modulo };

    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }

    // pos counts from 0, the positions in messages from 1.
    std::string Where() const { return "position " + std::to_string(pos + 1); }

    // Reads text[pos], so callers must rule out the end of the text first.
    std::string Unexpected() const {
        if (IsNameStart(text[pos])) {
            std::size_t end = pos;
            while (end < text.size() && IsNameChar(text[end])) ++end;
            return "names are not allowed: '" + std::string(text.substr(pos, end - pos)) + "' at " + Where();
        }
        return "unexpected '" + std::string(1, text[pos]) + "' at " + Where();
    }

    void SkipSpace() {
        while (pos < text.size() && IsFormulaSpace(text[pos])) ++pos;
    }

    // The operator at pos (after an operand), without consuming it; None at ')' or the end.
    bool PeekOperator(Op& op, std::size_t& length) {
        op = Op::None;
        length = 0;
        if (pos == text.size() || text[pos] == ')') return true;
        const char c = text[pos];
        if (c == '+' || c == '-' || c == '*') {
            op = c == '+' ? Op::Add : c == '-' ? Op::Subtract : Op::Multiply;
            length = 1;
            return true;
        }
        if (IsNameStart(c)) {
            std::size_t end = pos;
            while (end < text.size() && IsNameChar(text[end])) ++end;
            const std::string_view name = text.substr(pos, end - pos);
            if (name == "div" || name == "mod") {
                op = name == "div" ? Op::Divide : Op::Modulo;
                length = name.size();
                return true;
            }
        }
        // Two operands in a row end up here: "2 3" is an error at position 3, not a product.
        return Fail(Unexpected());
    }

    bool Additive(double& value) {
        if (!Multiplicative(value)) return false;
        for (;;) {
            Op op;
            std::size_t length;
            if (!PeekOperator(op, length)) return false;
            if (op != Op::Add && op != Op::Subtract) return true;
            pos += length;
            double right = 0;
            if (!Multiplicative(right)) return false;
            // Folding each operand in at once makes the operators group from the left: "10-4-3"
            // goes to 6 and then 3.
            value = op == Op::Add ? value + right : value - right;
        }
    }

    bool Multiplicative(double& value) {
        if (!Unary(value)) return false;
        for (;;) {
            Op op;
            std::size_t length;
            if (!PeekOperator(op, length)) return false;
            // A '+' or '-' is left in place for Additive, which peeks at it again. That gives
            // "2+3*4" its value of 2 + 12.
            if (op != Op::Multiply && op != Op::Divide && op != Op::Modulo) return true;
            pos += length;
            double right = 0;
            if (!Unary(right)) return false;
            // fmod keeps the sign of the left side, so "-5 mod 3" is -2, and a zero divisor gives
            // NaN.
            if (op == Op::Multiply)
                value *= right;
            else if (op == Op::Divide)
                value = Divide(value, right);
            else
                value = std::fmod(value, right);
        }
    }

    // A run of minus signs is handled by a loop, so its length costs no stack; "--5" flips twice
    // and gives 5. The space after the operand is consumed here, so PeekOperator starts right at
    // an operator, a ')' or the end.
    bool Unary(double& value) {
        bool negate = false;
        SkipSpace();
        while (pos < text.size() && text[pos] == '-') {
            negate = !negate;
            ++pos;
            SkipSpace();
        }
        if (!Primary(value)) return false;
        if (negate) value = -value;
        SkipSpace();
        return true;
    }

    bool Primary(double& value) {
        if (pos == text.size()) return Fail("the formula ends where a number belongs");
        const char c = text[pos];
        if (c == '(') {
            // Counts the parentheses open now, not all of them, so "(1)+(2)" reaches a depth of 1.
            // A failure leaves the count raised, which does no harm because the whole parse ends.
            if (++depth > FormulaEvaluator::MaxNesting)
                return Fail("parentheses nested deeper than " + std::to_string(FormulaEvaluator::MaxNesting));
            ++pos;
            SkipSpace();
            if (!Additive(value)) return false;
            if (pos == text.size() || text[pos] != ')') return Fail(pos == text.size() ? "missing ')'" : Unexpected());
            ++pos;
            --depth;
            return true;
        }
        // A leading '.' needs a digit after it: ".5" is a number, "." alone is not.
        if (IsDigit(c) || (c == '.' && pos + 1 < text.size() && IsDigit(text[pos + 1]))) return Number(value);
        return Fail(Unexpected());
    }

    // Rebuilds the number in a form from_chars accepts: ".5" becomes "0.5" and "5." becomes "5".
    // Exponents are not read, so "1e3" stops after the 1 and "e3" is then refused as a name.
    bool Number(double& value) {
        std::string digits;
        while (pos < text.size() && IsDigit(text[pos])) digits.push_back(text[pos++]);
        if (digits.empty()) digits = "0";
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            std::string fraction;
            while (pos < text.size() && IsDigit(text[pos])) fraction.push_back(text[pos++]);
            if (!fraction.empty()) digits += "." + fraction;
        }
        // from_chars ignores the locale, so '.' is the decimal point on every system. It leaves
        // value unchanged when out of range, which is why value is set by hand below.
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (result.ec == std::errc::result_out_of_range) {
            // Without an exponent form, only a huge integer part overflows; anything else is a
            // long run of fraction zeros that underflows to 0.
            const std::string_view integerPart = std::string_view(digits).substr(0, digits.find('.'));
            // An integer part of 400 nines becomes infinity, while "0." followed by 400 zeros and
            // a 1 becomes 0.
            value = integerPart.find_first_not_of('0') != std::string_view::npos
                        ? std::numeric_limits<double>::infinity()
                        : 0.0;
        }
        return true;
    }

    std::string_view text;
    std::size_t pos = 0;
    int depth = 0;
    std::string error;
};

}  // namespace

FormulaResult FormulaEvaluator::EvaluateWithReason(std::string_view formula) {
    if (formula.size() > MaxLength) return {NaN, "formula longer than " + std::to_string(MaxLength) + " characters"};
    Parser parser(formula);
    double value = 0;
    if (!parser.Run(value)) return {NaN, parser.Error()};
    return {value, {}};
}

// Without the reason, NaN can mean a refused formula or a real result such as "0 div 0".
double FormulaEvaluator::Evaluate(std::string_view formula) { return EvaluateWithReason(formula).value; }

}  // namespace engine
