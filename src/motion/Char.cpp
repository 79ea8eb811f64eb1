/*
 * Registers a character with StateHandler while it is enabled, and remembers which timeline
 * director and track drive it.
 */
#include "motion/Char.h"

#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/media/PlayableDirector.h"

namespace Kelv {

void Char::OnEnable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void Char::OnEnterTimeline(engine::PlayableDirector& director, int trackIndex) {
    EndPath();
    timelineDirector = &director;
    timelineTrack = trackIndex;
}

engine::PlayableDirector* Char::TimelineDirector() const { return timelineDirector.Get(); }

void Char::OnExitTimeline(engine::PlayableDirector& director, int trackIndex) {
    // Director and track must both match: if another track has since taken over, the earlier
    // track's late exit changes nothing.
    if (timelineDirector.Get() != &director || timelineTrack != trackIndex) return;
    timelineDirector = nullptr;
    timelineTrack = -1;
}

void Char::OnDisable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Unregister(this);
}

}  // namespace Kelv
