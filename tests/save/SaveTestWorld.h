#pragma once
// A headless world with the framework running: the managers, the PersistentEngine template and
// a build list of small scenes ("Study", "Hall", "Loading"), each with a GameEngine object
// carrying every scene service and a main camera. Scene contents come from `populate`, called
// inside each build with the scene's name. Shared by the save and scene tests.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/CoreTypes.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "support/FrameworkServices.h"

namespace Kelv::test {

struct SaveWorldOptions {
    // Empty: a fresh temporary folder.
    std::filesystem::path dataDir;
    // Fills a scene while it is built, after its GameEngine and camera exist.
    std::function<void(std::string_view sceneName, engine::Scene& scene, engine::GameObject& gameEngine)> populate;
};

class SaveWorld {
public:
    explicit SaveWorld(SaveWorldOptions options_ = {})
        : registered(), world(engine::HeadlessWorldOptions{.dataDir = options_.dataDir}), options(std::move(options_)) {
        References* references = EmplaceManagers();
        settings = references->settingsManager;
        variables = references->variablesManager;
        menuManager = references->menuManager;
        AddPersistentServices(*engine::Resources::CreateTemplate("PersistentEngine")->root());

        engine::SceneManager::SetBuildList({"Study", "Hall", "Loading"});
        engine::SceneManager::SetSceneBuilder([this](engine::Scene& scene, std::string&) {
            engine::GameObject* gameEngine = CreateGameEngine(scene);
            CreateMainCamera(scene);
            if (options.populate) options.populate(scene.name(), scene, *gameEngine);
            return true;
        });
    }

    engine::TestDriver& driver() { return world.driver(); }

    // Opens a scene alone and runs the frame that builds it and its first frame.
    void Open(std::string_view scene) {
        engine::SceneManager::LoadScene(scene);
        driver().Step();
        driver().Step();
    }
    // Runs frames until the active scene is `scene` and no change is under way (at most
    // maxFrames), then two more, so its first frame and the change's end have run.
    bool RunUntilIn(std::string_view scene, int maxFrames = 30) {
        const bool there = driver().RunUntil(
            [scene] {
                const SceneChanger* changer = ViriZeredoz::sceneChanger();
                return engine::SceneManager::GetActiveScene().name() == scene && !(changer && changer->isLoading);
            },
            maxFrames);
        driver().Run(2);
        return there;
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }

private:
    struct Registered {
        Registered() { RegisterFrameworkTypes(); }
    } registered;

public:
    engine::HeadlessWorld world;
    SettingsManager* settings = nullptr;
    VariablesManager* variables = nullptr;
    MenuManager* menuManager = nullptr;

private:
    SaveWorldOptions options;
};

}  // namespace Kelv::test
