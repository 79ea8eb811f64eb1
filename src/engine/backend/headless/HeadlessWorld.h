#pragma once
// HeadlessWorld: a fresh Engine with the headless backend and a test driver, optionally with a
// game folder installed and its first scene open. The fixture of every test that runs frames.
//
//   HeadlessWorld world;                                  // an empty world
//   HeadlessWorld game({.gameDir = KELV_SOURCE_DIR "/games/demo"});
//   ASSERT_TRUE(game.ok()) << game.ProblemText();
//   game.driver().Tap("Canvas/Key4");
//
// Construction registers the engine, media and loader types (idempotent); framework types are
// registered by their libraries' Register...Types() functions, which tests call first. It
// clears the log capture, so LogLines() holds this world's lines only. With a game folder it
// installs the game and, unless told not to, opens its first scene and runs the frame that
// builds it: on return the scene's objects exist and have had Awake and OnEnable (Start comes
// with the next frame). A game with problems is not started: ok() is false, problems() says why.
//
// The data folder (settings, save files) is dataDir when given, otherwise a fresh temporary
// folder removed with the world, so runs never touch each other.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/TestDriver.h"

namespace engine {

class Engine;
class HeadlessBackend;

struct HeadlessWorldOptions {
    std::filesystem::path gameDir;  // empty: no game
    std::filesystem::path baseDir;  // empty: $KELV_BASE_DIR, else <gameDir>/../base
    std::filesystem::path dataDir;  // empty: a temporary folder, removed at the end
    int width = 0;                  // 0: the game's screen, else 720 x 1280
    int height = 0;
    float step = TestDriver::kDefaultStep;
    bool openFirstScene = true;
    bool console = false;  // also print log lines to stderr
};

class HeadlessWorld {
public:
    HeadlessWorld();
    explicit HeadlessWorld(HeadlessWorldOptions options);
    ~HeadlessWorld();
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;

    // The game installed (or no game asked for).
    bool ok() const { return problemTexts.empty(); }
    // "file: path: what was expected", one per problem.
    const std::vector<std::string>& problems() const { return problemTexts; }
    std::string ProblemText() const;

    Engine& engine() const { return *enginePtr; }
    HeadlessBackend& backend() const { return *backendPtr; }
    TestDriver& driver() const { return *driverPtr; }
    TestDriver* operator->() const { return driverPtr.get(); }
    const std::filesystem::path& dataDir() const { return dataFolder; }
    const std::filesystem::path& gameDir() const { return options.gameDir; }
    // The game's name from game.json (empty without a game).
    const std::string& gameName() const { return name; }

    // $KELV_BASE_DIR, or empty when unset (the loader then takes the "base" folder beside the
    // game folder).
    static std::filesystem::path BaseDirOverride();

private:
    void InstallGame();

    HeadlessWorldOptions options;
    std::unique_ptr<Engine> enginePtr;
    std::unique_ptr<HeadlessBackend> backendPtr;
    std::unique_ptr<TestDriver> driverPtr;
    std::filesystem::path dataFolder;
    bool ownsDataFolder = false;
    bool consoleBefore = true;
    std::string name;
    std::vector<std::string> problemTexts;
};

}  // namespace engine
