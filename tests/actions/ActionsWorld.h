#pragma once
// A headless world with the framework running one small room ("Room", or "Other" after a scene
// change), the "RuntimeActionList" template and the test actions; the room's objects are made
// in code by `populate`.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "TestActions.h"
#include "actions/ActionList.h"
#include "actions/ActionListAsset.h"
#include "actions/ActionListAssetManager.h"
#include "actions/ActionListManager.h"
#include "actions/Cutscene.h"
#include "actions/RuntimeActionList.h"
#include "core/StateHandler.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessWorld.h"

namespace Kelv::test {

class ActionsWorld {
public:
    using Populate = std::function<void(engine::Scene& scene)>;

    // Opens "Room" and runs the frame that builds it plus one, so every Start has run.
    explicit ActionsWorld(Populate populate = {});

    engine::TestDriver& driver() { return world.driver(); }
    void Step(int frames = 1) { driver().Run(frames); }

    // Opens a scene alone ("Room" or "Other") and runs the frame that builds it.
    void Open(std::string_view scene);

    ActionListManager& lists() const;
    ActionListAssetManager& assets() const;
    GameState state() const;

    // A scene list on a new object of the active scene.
    static Cutscene& MakeCutscene(const std::string& name);
    // A stored asset.
    static ActionListAsset& MakeAsset(const std::string& name);

private:
    struct Registered {
        Registered();
    } registered;

public:
    engine::HeadlessWorld world;

private:
    Populate populate;
};

template <class T, class... Args>
T& Add(ActionList& list, Args&&... args) {
    auto action = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *action;
    list.actions.push_back(std::move(action));
    return ref;
}

template <class T, class... Args>
T& Add(ActionListAsset& asset, Args&&... args) {
    auto action = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *action;
    asset.actions.push_back(std::move(action));
    return ref;
}

inline ActionCount& Count(ActionList& list, std::string tag) {
    ActionCount& a = Add<ActionCount>(list);
    a.tag = std::move(tag);
    return a;
}

inline ActionCount& Count(ActionListAsset& asset, std::string tag) {
    ActionCount& a = Add<ActionCount>(asset);
    a.tag = std::move(tag);
    return a;
}

inline ActionWaitTest& Wait(ActionList& list, std::string tag, float seconds) {
    ActionWaitTest& a = Add<ActionWaitTest>(list);
    a.tag = std::move(tag);
    a.seconds = seconds;
    return a;
}

inline ActionWaitTest& Wait(ActionListAsset& asset, std::string tag, float seconds) {
    ActionWaitTest& a = Add<ActionWaitTest>(asset);
    a.tag = std::move(tag);
    a.seconds = seconds;
    return a;
}

// Lines of the log capture that contain `text`.
std::size_t LogCount(std::string_view text);

}  // namespace Kelv::test
