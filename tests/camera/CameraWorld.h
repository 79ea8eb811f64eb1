#pragma once
// A headless room ("Room") with the framework running, a main camera that has a camera
// component, and two game cameras "CamA" at (0, 0, -10) and "CamB" at (10, 4, -10), each with a
// camera of its own. `populate` adds more to the room.

#include <functional>
#include <string_view>

#include "camera/MainCamera.h"
#include "camera/_Camera.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessWorld.h"

namespace Kelv::test {

class CameraWorld {
public:
    using Populate = std::function<void(engine::Scene& scene)>;

    // Opens "Room" and runs frames until every Start has run.
    explicit CameraWorld(Populate populate = {});

    engine::TestDriver& driver() { return world.driver(); }
    void Step(int frames = 1) { driver().Run(frames); }

    MainCamera& main() const;
    _Camera& camA() const;
    _Camera& camB() const;

private:
    struct Registered {
        Registered();
    } registered;

public:
    engine::HeadlessWorld world;

private:
    Populate populate;
};

// Lines of the log capture that contain `text`.
std::size_t LogCount(std::string_view text);

}  // namespace Kelv::test
