/*
 * Builds the small room that the camera tests run in, and gives them its cameras and a search of
 * the log. The constructor creates the managers and templates first, then sets the build list and
 * the scene builder, and only then loads the room, since loading relies on all of them. The
 * builder calls `populate` last, so a test's own setup can already find CamA and CamB.
 */
#include "CameraWorld.h"

#include "actions/RuntimeActionList.h"
#include "core/CoreTypes.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/media/Camera.h"
#include "support/FrameworkServices.h"

namespace Kelv::test {

namespace {

engine::GameObject* AddGameCamera(engine::Scene& scene, const char* name, engine::Vector3 at) {
    engine::GameObject* object = engine::GameObject::Create(name, &scene);
    object->transform().SetPosition(at);
    object->AddComponent<engine::Camera>();
    object->AddComponent<_Camera>();
    return object;
}

}  // namespace

// `registered` is declared ahead of `world`, so the types are known before the headless world is
// constructed.
CameraWorld::Registered::Registered() { RegisterFrameworkTypes(); }

CameraWorld::CameraWorld(Populate populate_) : populate(std::move(populate_)) {
    using engine::Resources;
    EmplaceManagers();
    AddPersistentServices(*Resources::CreateTemplate("PersistentEngine")->root());
    Resources::CreateTemplate("RuntimeActionList")->root()->AddComponent<RuntimeActionList>();
    engine::SceneManager::SetBuildList({"Room"});
    engine::SceneManager::SetSceneBuilder([this](engine::Scene& scene, std::string&) {
        CreateGameEngine(scene);
        engine::GameObject* camera = CreateMainCamera(scene);
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>();
        AddGameCamera(scene, "CamA", {0, 0, -10});
        AddGameCamera(scene, "CamB", {10, 4, -10});
        if (populate) populate(scene);
        return true;
    });
    engine::SceneManager::LoadScene("Room");
    driver().Run(2);
}

MainCamera& CameraWorld::main() const { return *ViriZeredoz::mainCamera(); }

// Looked up by name on each call and not checked, so the camera must still exist in the room.
_Camera& CameraWorld::camA() const { return *engine::GameObject::Find("CamA")->GetComponent<_Camera>(); }

_Camera& CameraWorld::camB() const { return *engine::GameObject::Find("CamB")->GetComponent<_Camera>(); }

// Counts lines, not occurrences: a line that holds the text twice counts once.
std::size_t LogCount(std::string_view text) {
    std::size_t n = 0;
    for (const engine::LogLine& line : engine::Log::Lines()) {
        if (line.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace Kelv::test
