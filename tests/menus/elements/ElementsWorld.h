#pragma once
// A headless world with the framework's services running one room ("Room", or "Other"), for the
// documents, journals and value elements; the room's objects are made in code by `populate`.

#include <functional>
#include <string_view>

#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessWorld.h"

namespace Kelv::test {

class ElementsWorld {
public:
    using Populate = std::function<void(engine::Scene& scene)>;

    // Opens "Room" and runs the frame that builds it plus one, so every Start has run.
    explicit ElementsWorld(Populate populate = {});

    engine::TestDriver& driver() { return world.driver(); }
    void Step(int frames = 1) { driver().Run(frames); }
    void Open(std::string_view scene);

private:
    struct Registered {
        Registered();
    } registered;

public:
    engine::HeadlessWorld world;

private:
    Populate populate;
};

std::size_t LogCount(std::string_view text);

}  // namespace Kelv::test
