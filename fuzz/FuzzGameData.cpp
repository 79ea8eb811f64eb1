// Any bytes as a scene file and as a resource file of an empty game: the loader reports
// problems and never crashes, hangs or leaks. The test types give it a component and an asset
// with every kind of field the loader reads.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Engine.h"
#include "engine/loader/GameFolder.h"
#include "engine/loader/LoaderTestTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One Engine for the whole run: the checks build only stand-ins, never objects of it.
    static engine::Engine* const world = [] {
        auto* e = new engine::Engine();
        loadertest::RegisterLoaderTestTypes();
        return e;
    }();
    (void)world;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::loader::GameFolder game("/nonexistent/kelvarium-fuzz-game");
    game.SetBaseDir({});
    game.CheckSceneText(text);
    game.CheckResourceText("Fuzz", text);
    return 0;
}
