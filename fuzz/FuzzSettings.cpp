// Any bytes as a settings file: parsing never crashes, and what it reads writes out to a text
// that parses to the same text again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::SettingsStore store;
    std::string error;
    if (!store.Parse(std::string_view(reinterpret_cast<const char*>(data), size), error)) return 0;
    const std::string written = store.Serialize();
    engine::SettingsStore again;
    if (!again.Parse(written, error) || again.Serialize() != written) {
        std::fprintf(stderr, "settings text does not read back the same (%s):\n%.2000s\n", error.c_str(),
                     written.c_str());
        std::abort();
    }
    return 0;
}
