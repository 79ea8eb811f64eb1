#pragma once
// Internal to the loader: the files of a game folder as read and parsed, before anything is
// built from them. Shared by the check and the installed game (which keeps it for LoadScene).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loader/GameFolder.h"
#include "engine/loader/Problem.h"
#include "engine/serial/DataValue.h"

namespace engine::loader {

struct SourceFile {
    std::string name;               // resource name (file stem) or scene name
    std::string file;               // as shown in problems: "games/demo/scenes/Study.scene.json"
    serial::DataDocument document;  // invalid when missing or unparsable (a problem says why)
    std::string text;               // as read: problems point at lines and columns in it
};

struct GameSource {
    std::filesystem::path gameDir;
    std::filesystem::path baseDir;  // empty: none
    GameInfo info;
    SourceFile gameJson;
    // The resources in effect: the base folder's (those the game does not replace), then the
    // game's, each folder in path order.
    std::vector<SourceFile> resources;
    // The scenes of the build list, in its order.
    std::vector<SourceFile> scenes;
    std::vector<Problem> problems;

    const SourceFile* FindScene(std::string_view name) const;
    // The file a problem names, if it is one of these.
    const SourceFile* FindFile(std::string_view file) const;
};

struct ReadOptions {
    bool needGameJson = true;  // a missing game.json is a problem
    bool readScenes = true;
};

GameSource ReadGameSource(const std::filesystem::path& gameDir, const std::filesystem::path& baseDir,
                          const ReadOptions& options = {});

// The JSON Schema body (no $schema or $id) of what ReadGameSource accepts as game.json; kept
// beside the reader it describes.
std::string GameJsonSchemaBody();

// Parses one text as a source file; problems (bad JSON) go to `problems`.
SourceFile ParseSourceText(std::string name, std::string file, std::string_view text, std::vector<Problem>& problems);

}  // namespace engine::loader
