#include "ElementsWorld.h"

#include "actions/RuntimeActionList.h"
#include "core/CoreTypes.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "support/FrameworkServices.h"

namespace Kelv::test {

ElementsWorld::Registered::Registered() { RegisterFrameworkTypes(); }

ElementsWorld::ElementsWorld(Populate populate_) : populate(std::move(populate_)) {
    EmplaceManagers();
    AddPersistentServices(*engine::Resources::CreateTemplate("PersistentEngine")->root());
    engine::Resources::CreateTemplate("RuntimeActionList")->root()->AddComponent<RuntimeActionList>();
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

void ElementsWorld::Open(std::string_view scene) {
    engine::SceneManager::LoadScene(scene);
    driver().Step();
}

std::size_t LogCount(std::string_view text) {
    std::size_t n = 0;
    for (const engine::LogLine& line : engine::Log::Lines()) {
        if (line.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace Kelv::test
