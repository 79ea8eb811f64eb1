#pragma once
// A headless run of a one-room game with the framework's managers and services, its data
// folder chosen by the test so that a second OptionsWorld on the same folder is the next run
// of the game. The speech settings hold two lines in English and French unless a test changes
// them before Start().

#include <filesystem>
#include <functional>
#include <string>

#include "core/CoreTypes.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "sound/SpeechManager.h"

namespace Kelv::test {

class OptionsWorld {
public:
    explicit OptionsWorld(const std::filesystem::path& dataDir);

    // Opens the room (the framework starts: languages, options, variables) and runs a frame.
    void Start();
    engine::TestDriver& driver() { return world.driver(); }
    bool Logged(engine::LogLevel level, std::string_view text) const { return world.driver().LogContains(level, text); }

    // Called inside the room's build, after its GameEngine exists.
    std::function<void(engine::Scene& scene)> populate;

    SettingsManager* settings = nullptr;
    SpeechManager* speech = nullptr;

private:
    struct Registered {
        Registered() { RegisterFrameworkTypes(); }
    } registered;
    engine::HeadlessWorld world;
};

}  // namespace Kelv::test
