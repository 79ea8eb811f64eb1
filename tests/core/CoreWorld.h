#pragma once
// A headless world with the framework's managers, the "PersistentEngine" template and a build
// list of small scenes, each with a GameEngine object carrying every scene service and a main
// camera, all made in code so each test controls exactly what exists.

#include <functional>
#include <string>
#include <string_view>

#include "core/CoreTypes.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "core/VariablesManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessWorld.h"

namespace Kelv::test {

struct CoreWorldOptions {
    bool references = true;
    bool persistentTemplate = true;
    // Called with the template's root before it is used (add or change services).
    std::function<void(engine::GameObject& persistentRoot)> persistent;
    // Called inside every scene build, after the GameEngine and camera exist.
    std::function<void(engine::Scene& scene, engine::GameObject& gameEngine)> populate;
};

class CoreWorld {
public:
    explicit CoreWorld(CoreWorldOptions options = {});

    engine::TestDriver& driver() { return world.driver(); }

    // Opens a scene of the build list ("Study", "Hall", "Loading") alone and runs the frame
    // that builds it: its objects have had Awake (the framework's start-up), not yet Start.
    void Open(std::string_view scene);

    References* references = nullptr;
    SettingsManager* settings = nullptr;
    VariablesManager* variables = nullptr;
    engine::Template* persistentTemplate = nullptr;

private:
    struct Registered {
        Registered() { RegisterFrameworkTypes(); }
    } registered;

public:
    engine::HeadlessWorld world;

private:
    CoreWorldOptions options;
};

}  // namespace Kelv::test
