/*
 * Builds the headless world that the action tests run in. The constructor creates the persistent
 * services and the list template first, then installs a scene builder and opens "Room", because
 * the load calls that builder. The builder holds a pointer to this object and reads `populate` at
 * each load, so the world must outlive every scene it opens.
 */
#include "ActionsWorld.h"

#include "core/CoreTypes.h"
#include "core/ViriZeredoz.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "support/FrameworkServices.h"

namespace Kelv::test {

// `registered` is declared before `world`, so the types are known before the world is constructed.
// The trace is emptied here so that no entries carry over from an earlier test.
ActionsWorld::Registered::Registered() {
    RegisterFrameworkTypes();
    RegisterTestActions();
    Trace().clear();
}

ActionsWorld::ActionsWorld(Populate populate_) : populate(std::move(populate_)) {
    using engine::Resources;
    EmplaceManagers();

    AddPersistentServices(*Resources::CreateTemplate("PersistentEngine")->root());

    Resources::CreateTemplate("RuntimeActionList")->root()->AddComponent<RuntimeActionList>();

    engine::SceneManager::SetBuildList({"Room", "Other"});
    engine::SceneManager::SetSceneBuilder([this](engine::Scene& scene, std::string&) {
        CreateGameEngine(scene);
        CreateMainCamera(scene);
        if (populate) populate(scene);
        return true;
    });
    Open("Room");
    Step();
}

void ActionsWorld::Open(std::string_view scene) {
    engine::SceneManager::LoadScene(scene);
    driver().Step();
}

ActionListManager& ActionsWorld::lists() const { return *ViriZeredoz::actionListManager(); }

ActionListAssetManager& ActionsWorld::assets() const { return *ViriZeredoz::actionListAssetManager(); }

GameState ActionsWorld::state() const { return ViriZeredoz::stateHandler()->gameState(); }

Cutscene& ActionsWorld::MakeCutscene(const std::string& name) {
    return *engine::GameObject::Create(name)->AddComponent<Cutscene>();
}

ActionListAsset& ActionsWorld::MakeAsset(const std::string& name) {
    return *engine::Resources::Emplace<ActionListAsset>(name);
}

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
std::size_t LogCount(std::string_view text) {
    std::size_t n = 0;
    for (const engine::LogLine& line : engine::Log::Lines()) {
        if (line.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace Kelv::test
