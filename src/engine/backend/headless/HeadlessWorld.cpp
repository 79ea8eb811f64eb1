/*
 * Sets up one complete engine run and takes it down again: log capture, engine, backend, driver,
 * data folder and, when asked, an installed game with its first scene open. Failures are collected
 * as texts, and each later stage runs only while there are none. The console switch, data folder
 * and game identity are reached through static calls, so the destructor resets them for the next
 * world.
 */
#include "engine/backend/headless/HeadlessWorld.h"

#include <cstdlib>
#include <system_error>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/loader/GameFolder.h"
#include "engine/loader/LoaderRegistry.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path MakeTempFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = ".";
    std::string pattern = (base / "kelv-world-XXXXXX").string();
    // mkdtemp replaces the X's inside the string's own buffer, so `pattern` holds the real path
    // afterwards. An empty result means failure.
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

}  // namespace

HeadlessWorld::HeadlessWorld() : HeadlessWorld(HeadlessWorldOptions{}) {}

HeadlessWorld::HeadlessWorld(HeadlessWorldOptions opts) : options(std::move(opts)) {
    loader::RegisterLoaderTypes();
    consoleBefore = Log::ConsoleEnabled();
    Log::SetConsole(options.console);
    Log::Clear();

    // The backend refers to the engine and the driver is built on the backend, so this order is
    // fixed.
    enginePtr = std::make_unique<Engine>();
    backendPtr = std::make_unique<HeadlessBackend>(*enginePtr, options.width, options.height);
    driverPtr = std::make_unique<TestDriver>(*backendPtr);
    driverPtr->SetStep(options.step);

    if (options.dataDir.empty()) {
        dataFolder = MakeTempFolder();
        // Only a folder made here is deleted at the end; a caller's dataDir stays.
        ownsDataFolder = !dataFolder.empty();
    } else {
        dataFolder = options.dataDir;
    }
    std::string error;
    if (!dataFolder.empty() && !Files::CreateDirectories(dataFolder, &error)) {
        problemTexts.push_back("data folder: " + error);
    }
    if (!dataFolder.empty()) Files::SetDataDir(dataFolder);

    if (!options.gameDir.empty() && problemTexts.empty()) InstallGame();
}

void HeadlessWorld::InstallGame() {
    loader::GameFolder game(options.gameDir);
    const fs::path base = options.baseDir.empty() ? BaseDirOverride() : options.baseDir;
    if (!base.empty()) game.SetBaseDir(base);

    const std::vector<loader::Problem> found = game.Install(*enginePtr);
    for (const loader::Problem& p : found) problemTexts.push_back(p.ToString());
    if (!problemTexts.empty()) return;

    const loader::GameInfo& info = game.Info();
    name = info.name;
    // One missing side takes both from the game: options of 800 x 0 use the game's whole screen.
    if (options.width <= 0 || options.height <= 0) backendPtr->SetScreenSize(info.screenWidth, info.screenHeight);
    if (!options.openFirstScene || info.scenes.empty()) return;
    std::string error;
    if (!SceneManager::LoadScene(info.firstScene, LoadSceneMode::Single, &error)) {
        problemTexts.push_back(options.gameDir.string() + "/game.json: " + error);
        return;
    }
    driverPtr->Step();
}

// The three are reset by hand because members are destroyed only after this body, when the data
// folder would already be gone.
HeadlessWorld::~HeadlessWorld() {
    driverPtr.reset();
    backendPtr.reset();
    enginePtr.reset();
    Log::SetConsole(consoleBefore);
    // A later world (or none) must not write into this one's folder.
    if (!dataFolder.empty() && Files::DataDir() == dataFolder) Files::SetDataDir({});
    if (!name.empty()) Files::SetGameIdentity({});
    if (ownsDataFolder) {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        fs::remove_all(dataFolder, ec);
    }
}

std::string HeadlessWorld::ProblemText() const {
    std::string text;
    for (const std::string& p : problemTexts) text += p + "\n";
    return text;
}

fs::path HeadlessWorld::BaseDirOverride() {
    const char* base = std::getenv("KELV_BASE_DIR");
    return base && *base ? fs::path(base) : fs::path();
}

}  // namespace engine
