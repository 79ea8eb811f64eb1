/*
 * Checks a game folder and installs it into an Engine. Each entry point gathers problems in one
 * list: from type registration, from finding the base folder, from reading the source and from a
 * checking GameBuild, after which SourceLocator goes over them. Install repeats the full check and
 * goes on to a real build only when the list is empty. The two text checks put unsaved text in
 * place of a scene or resource and run the same steps around it.
 */
#include "engine/loader/GameFolder.h"

#include <memory>
#include <system_error>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/loader/GameBuild.h"
#include "engine/loader/GameSource.h"
#include "engine/loader/SourceLocator.h"
#include "engine/loader/TypeTables.h"
#include "engine/media/Input.h"

namespace engine::loader {

namespace fs = std::filesystem;

namespace {

// The default base is a sibling of the game folder: "games/foo" gives "games/base".
fs::path DefaultBase(const fs::path& gameDir) {
    fs::path game = gameDir.lexically_normal();
    // A trailing slash leaves an empty last part, and parent_path would then strip only the slash:
    // "games/foo/" would give "games/foo/base".
    if (!game.has_filename()) game = game.parent_path();
    return game.parent_path() / "base";
}

void Append(std::vector<Problem>& to, const std::vector<Problem>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

std::vector<Problem> RegistrationProblems() {
    std::vector<Problem> out;
    for (const std::string& text : TypeTables::Problems()) out.push_back({"", "", text});
    return out;
}

}  // namespace

GameFolder::GameFolder(fs::path dir) : gameDir(std::move(dir)) {}

// The flag matters as well as the path: an explicit empty path means no base at all, while never
// calling this means the default sibling.
void GameFolder::SetBaseDir(fs::path dir) {
    baseDir = std::move(dir);
    baseExplicit = true;
}

namespace {

// The base folder in effect (empty: none), with a problem when a folder set explicitly is missing.
fs::path EffectiveBase(const fs::path& gameDir, const fs::path& baseDir, bool explicitBase,
                       std::vector<Problem>& problems) {
    std::error_code ec;
    fs::path base = explicitBase ? baseDir : DefaultBase(gameDir);
    if (base.empty()) return {};
    if (!fs::is_directory(base, ec)) {
        // Only a folder that was asked for is missed; a game without the default sibling simply
        // has no base.
        if (explicitBase) problems.push_back({base.generic_string(), "", "the base folder does not exist"});
        return {};
    }
    // A game folder that is itself the base must not be layered over itself.
    if (fs::equivalent(base, gameDir, ec)) return {};
    return base;
}

struct Checked {
    std::shared_ptr<GameSource> source;
    std::vector<Problem> problems;
};

Checked CheckAll(const fs::path& gameDir, const fs::path& baseDir, bool explicitBase) {
    Checked out;
    out.problems = RegistrationProblems();
    fs::path base = EffectiveBase(gameDir, baseDir, explicitBase, out.problems);
    out.source = std::make_shared<GameSource>(ReadGameSource(gameDir, base));
    Append(out.problems, out.source->problems);
    // Needs a current Engine, which the callers see to.
    GameBuild build(out.source, true);
    build.BuildResources();
    build.CheckScenes();
    build.RunRules();
    Append(out.problems, build.Problems());
    SourceLocator::LocateAll(*out.source, out.problems);
    return out;
}

// A temporary Engine for checks run without one: stand-ins are objects too.
std::unique_ptr<Engine> EngineForCheck() { return Engine::TryCurrent() ? nullptr : std::make_unique<Engine>(); }

}  // namespace

std::vector<Problem> GameFolder::Check() {
    std::unique_ptr<Engine> scratch = EngineForCheck();
    Checked checked = CheckAll(gameDir, baseDir, baseExplicit);
    info = checked.source->info;
    return std::move(checked.problems);
}

// Returns an empty list on success. Scenes are checked up front too, so a fault in any listed
// scene stops the install before real assets are made.
std::vector<Problem> GameFolder::Install(Engine& engine) {
    if (Engine::TryCurrent() != &engine) {
        return {{"", "", "a game is installed into the current Engine only"}};
    }
    Checked checked = CheckAll(gameDir, baseDir, baseExplicit);
    info = checked.source->info;
    if (!checked.problems.empty()) return std::move(checked.problems);

    // Shared because the scene builder below keeps it for as long as it is set.
    auto build = std::make_shared<GameBuild>(checked.source, false);
    build->BuildResources();
    // Layers, input map, build list and identity are still untouched at this point; they change
    // only after the real resources were built without problems.
    if (!build->Problems().empty()) return build->Problems();
    for (const auto& [index, name] : info.layers) Layers::SetName(index, name);
    Input::SetInputMap(info.inputs);
    SceneManager::SetBuildList(info.scenes);
    Files::SetGameIdentity(info.storeId.empty() ? info.name : info.storeId);
    // Scenes are built on demand, long after this returns. The captured pointer keeps alive the
    // parsed documents, the slots and the media cache they draw on.
    SceneManager::SetSceneBuilder(
        [build](Scene& scene, std::string& error) { return build->BuildScene(scene, error); });
    return {};
}

// Checks the text as a scene against the game's resources. CheckScenes is not called, so
// ScenesChecked stays false and rules about the whole game hold back.
std::vector<Problem> GameFolder::CheckSceneText(std::string_view text) {
    std::unique_ptr<Engine> scratch = EngineForCheck();
    std::vector<Problem> problems = RegistrationProblems();
    fs::path base = EffectiveBase(gameDir, baseDir, baseExplicit, problems);
    auto source = std::make_shared<GameSource>(ReadGameSource(gameDir, base, {false, false}));
    Append(problems, source->problems);
    SourceFile scene =
        ParseSourceText("Text", (gameDir / "scenes" / "Text.scene.json").generic_string(), text, problems);
    GameBuild build(source, true);
    build.BuildResources();
    // Text that did not parse has its problem in the list already; the resources are still
    // checked.
    if (scene.document) build.CheckScene(scene);
    build.RunRules();
    Append(problems, build.Problems());
    SourceLocator::LocateAll(*source, problems);
    // The scene was never added to the source, so LocateAll does not know it and its problems are
    // located here.
    for (Problem& p : problems) {
        if (p.file == scene.file) SourceLocator::Locate(scene, p);
    }
    return problems;
}

std::vector<Problem> GameFolder::CheckResourceText(std::string_view name, std::string_view text) {
    std::unique_ptr<Engine> scratch = EngineForCheck();
    std::vector<Problem> problems = RegistrationProblems();
    fs::path base = EffectiveBase(gameDir, baseDir, baseExplicit, problems);
    auto source = std::make_shared<GameSource>(ReadGameSource(gameDir, base, {false, false}));
    // The text takes the place of a resource of the same name, or joins as a new one if there is
    // none. This has to happen before BuildResources, which keeps pointers into the vector.
    std::erase_if(source->resources, [&](const SourceFile& f) { return f.name == name; });
    source->resources.push_back(
        ParseSourceText(std::string(name), (gameDir / "resources" / (std::string(name) + ".json")).generic_string(),
                        text, source->problems));
    // Comes after the parse above, which writes to source->problems, so that its problems are
    // copied as well.
    Append(problems, source->problems);
    GameBuild build(source, true);
    build.BuildResources();
    build.RunRules();
    Append(problems, build.Problems());
    SourceLocator::LocateAll(*source, problems);
    return problems;
}

}  // namespace engine::loader
