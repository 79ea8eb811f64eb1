// Any bytes as a replay script: parsing never crashes, and a refused script names a line for
// each problem.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/headless/ReplayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ReplayScript script;
    std::vector<std::string> errors;
    const bool parsed = engine::ParseReplayScript(std::string_view(reinterpret_cast<const char*>(data), size),
                                                  "fuzz.replay", script, errors);
    if (!parsed && errors.empty()) {
        std::fprintf(stderr, "a refused script gave no reason\n");
        std::abort();
    }
    for (const std::string& error : errors) {
        if (error.rfind("fuzz.replay:", 0) != 0) {
            std::fprintf(stderr, "a problem without its line: %s\n", error.c_str());
            std::abort();
        }
    }
    return 0;
}
