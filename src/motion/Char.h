#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.
// A character: registers with StateHandler while enabled.

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class PlayableDirector;
}

namespace Kelv {

class Char : public engine::Component {
public:
    // The character the player controls.
    bool isPlayer = false;

    // Characters of different kinds (the player, others) update differently.
    virtual void _Update() {}
    virtual void _LateUpdate() {}
    virtual void _FixedUpdate() {}
    void EndPath() {}

    // A timeline's track takes the character over (the track drives its object) and lets it go:
    // taken over, it ends any path it walks. Only the director that took it over lets it go,
    // so a second timeline ending does not free a character the first still drives.
    void OnEnterTimeline(engine::PlayableDirector& director, int trackIndex);
    void OnExitTimeline(engine::PlayableDirector& director, int trackIndex);
    // The director driving the character now (null when none, or when it was destroyed).
    engine::PlayableDirector* TimelineDirector() const;

    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(Char, (), (isPlayer), (), ())

private:
    engine::Ref<engine::PlayableDirector> timelineDirector;
    int timelineTrack = -1;
};

}  // namespace Kelv
