// Any bytes as number text: parsing never crashes; every number read formats to text that
// parses back (the round-trip forms to the identical value), in every format the saves use.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/NumberText.h"

namespace {

// Aborting is what makes the fuzzer treat the input as a failure and keep it.
[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", what, text.c_str());
    std::abort();
}

// Equal bits are enough, but two further cases pass: two NaNs with different payloads, and zeros
// of opposite sign, whose bits differ although 0.0 == -0.0.
template <class T>
bool SameValue(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)) || (a == 0 && b == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The fuzzed text goes through the lenient parser, while text the program formatted itself
    // must satisfy the plain one.
    if (const auto d = engine::ParseDoubleLenient(text)) {
        const std::string exact = engine::FormatDoubleRoundTrip(*d);
        const auto back = engine::ParseDouble(exact);
        if (!back || !SameValue(*back, *d)) Fail("a double's round-trip text reads back differently", exact);
        // Few digits lose precision, as when 0.123 becomes 0.1 at one digit, so only finiteness is
        // compared here and not the value.
        for (int digits = 1; digits <= 17; ++digits) {
            const std::string general = engine::FormatGeneral(*d, digits);
            const auto read = engine::ParseDouble(general);
            if (!read || std::isfinite(*read) != std::isfinite(*d))
                Fail("a formatted double does not read back", general);
        }
    }
    if (const auto f = engine::ParseFloatLenient(text)) {
        const std::string exact = engine::FormatFloatRoundTrip(*f);
        const auto back = engine::ParseFloat(exact);
        if (!back || !SameValue(*back, *f)) Fail("a float's round-trip text reads back differently", exact);
        const std::string saved = engine::FormatFloat(*f);
        const auto read = engine::ParseFloat(saved);
        if (!read || std::isfinite(*read) != std::isfinite(*f)) Fail("a saved float does not read back", saved);
    }
    if (const auto i = engine::ParseInt64(text)) {
        // Both sides are optionals, so this one comparison catches a failed second parse as well
        // as a different number.
        if (engine::ParseInt64(engine::FormatInt(*i)) != i)
            Fail("an integer does not read back", engine::FormatInt(*i));
    }
    return 0;
}
