#pragma once
// A game folder (docs/game-folder.md): game.json, resources, scenes and the media files they
// name, on top of the framework's base folder.
//
//   engine::loader::RegisterLoaderTypes();   // and every other library's RegisterXxxTypes()
//   engine::loader::GameFolder game("games/demo");
//   auto problems = game.Check();            // `kelvarium check`: everything, no side effects
//
//   engine::Engine eng;
//   auto problems = game.Install(eng);       // play: refuses a game with problems
//   if (problems.empty()) engine::SceneManager::LoadScene(game.Info().firstScene);
//
// Check reads every file and builds every resource and every scene of the build list as
// throw-away stand-ins: no object is awake, nothing is added to an Engine, the data folder is
// never touched, and it never stops at the first problem. Install runs the same check first and
// installs nothing when it finds a problem; otherwise it adds the assets and templates to the
// Engine's Resources, names the game's layers, sets the build list and a scene builder, so
// that SceneManager::LoadScene builds a scene from its file (held in memory since Install).

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/loader/Problem.h"
#include "engine/media/InputMap.h"

namespace engine {
class Engine;
}

namespace engine::loader {

// What game.json says.
struct GameInfo {
    std::string name;
    std::string storeId;
    int screenWidth = 720;
    int screenHeight = 1280;
    std::vector<std::string> scenes;                  // the build list: a scene's number is its index
    int firstScene = 0;                               // index into scenes
    std::vector<std::pair<int, std::string>> layers;  // the game's own layer names
    InputMap inputs;                                  // the named buttons and axes ("inputs")
};

class GameFolder {
public:
    // The base folder defaults to the folder "base" beside the game folder (games/base for
    // games/demo); no base folder there means none.
    explicit GameFolder(std::filesystem::path gameDir);

    // Another base folder; an empty path means none. A folder set here must exist.
    void SetBaseDir(std::filesystem::path dir);
    const std::filesystem::path& GameDir() const { return gameDir; }
    const std::filesystem::path& BaseDir() const { return baseDir; }

    // Every problem of the game (registration mistakes included); empty when it is clean. Needs
    // no Engine (it makes a temporary one when none exists) and changes none.
    std::vector<Problem> Check();
    // Check, then install into `engine`, which must be the current Engine; see the top of the
    // file. Returns the problems; when there are any, nothing was installed.
    std::vector<Problem> Install(Engine& engine);

    // game.json as far as it could be read, after Check or Install.
    const GameInfo& Info() const { return info; }

    // Checks one text as a scene file or as resources/<name>.json of this game (its other
    // resources loaded as usual); for fuzzing and tools.
    std::vector<Problem> CheckSceneText(std::string_view text);
    std::vector<Problem> CheckResourceText(std::string_view name, std::string_view text);

private:
    std::filesystem::path gameDir;
    std::filesystem::path baseDir;
    bool baseExplicit = false;
    GameInfo info;
};

}  // namespace engine::loader
