/*
 * Builds the managers and the persistent template the options ask for, then installs a scene
 * builder that each later load calls; Open requests such a load and steps the driver once to carry
 * it out.
 */
#include "CoreWorld.h"

#include "engine/SceneManager.h"
#include "support/FrameworkServices.h"

namespace Kelv::test {

CoreWorld::CoreWorld(CoreWorldOptions options_) : options(std::move(options_)) {
    using engine::Resources;
    if (options.references) {
        references = EmplaceManagers();
        settings = references->settingsManager;
        variables = references->variablesManager;
    }
    if (options.persistentTemplate) {
        persistentTemplate = Resources::CreateTemplate("PersistentEngine");
        engine::GameObject& root = *persistentTemplate->root();
        AddPersistentServices(root);
        if (options.persistent) options.persistent(root);
    }

    engine::SceneManager::SetBuildList({"Study", "Hall", "Loading"});
    // The lambda captures this and reads options on each build, so this object must not move or
    // die while scenes can still load.
    engine::SceneManager::SetSceneBuilder([this](engine::Scene& scene, std::string&) {
        engine::GameObject* gameEngine = CreateGameEngine(scene);
        CreateMainCamera(scene);
        if (options.populate) options.populate(scene, *gameEngine);
        return true;
    });
}

void CoreWorld::Open(std::string_view scene) {
    engine::SceneManager::LoadScene(scene);
    driver().Step();
}

}  // namespace Kelv::test
