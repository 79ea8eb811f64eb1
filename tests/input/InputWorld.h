#pragma once
// A headless world for the input tests: the framework's managers and services made in code, one
// scene "Study" with a main camera (720 x 1280 screen, 100 pixels a world unit, the screen's
// centre at the origin) and whatever a test adds with `populate`. Screen points are top-left
// pixels, as the headless backend takes them.

#include <functional>
#include <string>

#include "actions/RuntimeActionList.h"
#include "core/CoreTypes.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/media/Camera.h"
#include "engine/media/Collider.h"
#include "input/Hotspot.h"
#include "input/InputTypes.h"
#include "support/FrameworkServices.h"

namespace Kelv::test {

class InputWorld {
public:
    using Populate = std::function<void(engine::Scene& scene)>;

    explicit InputWorld(Populate populate_ = nullptr) : populate(std::move(populate_)) {
        engine::Log::SetConsole(false);
        references = EmplaceManagers();
        settings = references->settingsManager;
        engine::Template* persistent = engine::Resources::CreateTemplate("PersistentEngine");
        AddPersistentServices(*persistent->root());
        engine::Resources::CreateTemplate("RuntimeActionList")->root()->AddComponent<RuntimeActionList>();
        engine::SceneManager::SetBuildList({"Study"});
        engine::SceneManager::SetSceneBuilder([this](engine::Scene& scene, std::string&) {
            CreateGameEngine(scene);
            engine::GameObject* camera = CreateMainCamera(scene);
            camera->transform().SetPosition({0, 0, -10});
            camera->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
            if (populate) populate(scene);
            return true;
        });
    }
    ~InputWorld() { engine::Log::SetConsole(true); }

    // Opens the scene and steps past the start-up tap lock-out.
    void Open() {
        engine::SceneManager::LoadScene("Study");
        driver().Run(8);
    }

    engine::TestDriver& driver() { return world.driver(); }
    engine::HeadlessBackend& backend() { return world.driver().backend(); }

    // A hotspot with a box collider on the default layer, centred on a top-left screen point.
    static Hotspot* MakeHotspot(engine::Scene& scene, const std::string& name, float x, float y, float w = 100,
                                float h = 100) {
        engine::GameObject* object = engine::GameObject::Create(name, &scene);
        object->transform().SetPosition({(x - 360) / 100, (640 - y) / 100, 0});
        object->AddComponent<engine::BoxCollider2D>()->size = {w / 100, h / 100};
        return object->AddComponent<Hotspot>();
    }

    References* references = nullptr;
    SettingsManager* settings = nullptr;

private:
    struct Registered {
        Registered() { RegisterFrameworkTypes(); }
    } registered;
    Populate populate;

public:
    engine::HeadlessWorld world;
};

}  // namespace Kelv::test
