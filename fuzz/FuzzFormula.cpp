// Any bytes as a variable formula: evaluation never crashes and stays bounded; a refused formula
// gives NaN with a reason, and a plain-notation result evaluates to itself.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/FormulaEvaluator.h"
#include "engine/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view formula(reinterpret_cast<const char*>(data), size);
    const engine::FormulaResult result = engine::FormulaEvaluator::EvaluateWithReason(formula);
    if (!result.Ok() && !std::isnan(result.value)) {
        std::fprintf(stderr, "a refused formula gave a number: %s\n", result.error.c_str());
        std::abort();
    }
    if (!result.Ok() || !std::isfinite(result.value)) return 0;
    const std::string text = engine::FormatDoubleRoundTrip(result.value);
    if (text.find('E') != std::string::npos) return 0;  // formulas have no exponent form
    const engine::FormulaResult again = engine::FormulaEvaluator::EvaluateWithReason(text);
    if (!again.Ok() || again.value != result.value) {
        std::fprintf(stderr, "the result %s does not evaluate to itself\n", text.c_str());
        std::abort();
    }
    return 0;
}
