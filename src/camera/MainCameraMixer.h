#pragma once
// MainCameraMixer: the mixer of timeline tracks of type "MainCameraTrack". Each clip names a game
// camera (its exposed reference: an object with a _Camera) and a shake intensity (its value);
// while the timeline plays, the main camera shows the blend of the (at most two) clips active
// at the moment, shaking by their shakes weighted like their cameras. When no clip is active,
// or the timeline stops, the main camera returns to its own game camera.
//
// Of two overlapping clips the later one (more local time; with equal times the longer) is
// blended in; a lone clip blends from the main camera's own view while it blends in, and back
// to it as it blends out.

#include <vector>

#include "engine/media/PlayableDirector.h"

namespace Kelv {

class _Camera;

class MainCameraMixer : public engine::TimelineTrackMixer {
public:
    static constexpr const char* kTrackType = "MainCameraTrack";

    struct ClipInfo {
        _Camera* camera = nullptr;
        float weight = 0;
        float shakeIntensity = 0;
        double localTime = 0;
        double duration = 0;
    };

    void ProcessFrame(engine::PlayableDirector& director, std::size_t track,
                      const std::vector<engine::TimelineMixInput>& inputs) override;
    void OnGraphStop(engine::PlayableDirector& director, std::size_t track) override;

    // Registers the mixer for its track type. Idempotent.
    static void Register();
};

}  // namespace Kelv
