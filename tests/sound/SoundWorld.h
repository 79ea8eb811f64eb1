#pragma once
// A headless world with the framework's services and one room ("Room", or "Other"), stepped at
// a quarter second so fades and clip ends fall on frame boundaries. Clips are made in code.

#include <functional>
#include <string>
#include <string_view>

#include "core/StateHandler.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "sound/Sound.h"

namespace Kelv::test {

class SoundWorld {
public:
    static constexpr float kStep = 0.25f;
    using Populate = std::function<void(engine::Scene& scene)>;

    explicit SoundWorld(Populate populate = {});

    engine::TestDriver& driver() { return world.driver(); }
    void Step(int frames = 1) { driver().Run(frames); }
    void Open(std::string_view scene);

    // A clip of `seconds` at 100 samples per second, stored as a game asset.
    static engine::AudioClip* MakeClip(const std::string& name, float seconds);
    // An object with an AudioSource (playing `clip` when given) and a Sound of `type`.
    static Sound* MakeSound(const std::string& name, engine::AudioClip* clip, SoundType type = SoundType::SFX);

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
