/*
 * Sets up the managers, two spoken lines and the persistent services, then registers a builder for
 * the single scene "Room". Start loads that scene, which calls the builder, and runs one frame.
 */
#include "OptionsWorld.h"

#include "engine/SceneManager.h"
#include "support/FrameworkServices.h"

namespace Kelv::test {

OptionsWorld::OptionsWorld(const std::filesystem::path& dataDir) : world({.dataDir = dataDir}) {
    References* references = EmplaceManagers();
    settings = references->settingsManager;
    speech = references->speechManager;
    speech->languages = {"English", "French"};
    speech->languageIsRightToLeft = {false, false};
    speech->lines = {{.lineID = 0, .text = "Door", .translationText = {"Porte"}},
                     {.lineID = 1, .text = "Safe", .translationText = {"Coffre"}}};
    AddPersistentServices(*engine::Resources::CreateTemplate("PersistentEngine")->root());
    engine::SceneManager::SetBuildList({"Room"});
    // populate is looked up when the room is built, so a test can set it after construction but
    // before Start. The lambda keeps this pointer, so the object must stay where it is.
    engine::SceneManager::SetSceneBuilder([this](engine::Scene& scene, std::string&) {
        CreateGameEngine(scene);
        CreateMainCamera(scene);
        if (populate) populate(scene);
        return true;
    });
}

void OptionsWorld::Start() {
    engine::SceneManager::LoadScene("Room");
    driver().Step();
}

}  // namespace Kelv::test
