// Any bytes as a whole save file loaded into a running game (the save tests' small world with
// every scene service): a refused file changes nothing and the game runs on; an accepted one is
// applied and the game runs on. Never a crash, a hang or a leak.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "save/SaveTestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Kelv::test::SaveWorld* const world = [] {
        auto* w = new Kelv::test::SaveWorld();
        w->Open("Study");
        return w;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Kelv::SaveSystem& saves = *Kelv::ViriZeredoz::saveSystem();
    saves.ReceiveDataToLoad(Kelv::SaveFile(1, 0, "Save 1", "", false), text);
    // Long enough for a load into another scene to open it and apply the record.
    world->driver().Run(4);
    world->RunUntilIn("Study", 8);
    if (world->ActiveScene() != "Study") {
        engine::SceneManager::LoadScene("Study");
        world->driver().Run(3);
    }
    engine::Log::Clear();
    return 0;
}
