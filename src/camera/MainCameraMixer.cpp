/*
 * Turns the active clips of a timeline track into one camera override per frame. ProcessFrame
 * takes up to two usable clips, decides which blends into which, and hands both cameras, the
 * second one's weight and a mixed shake to the main camera. OnGraphStop releases that override.
 */
#include "camera/MainCameraMixer.h"

#include <memory>
#include <utility>

#include "camera/MainCamera.h"
#include "camera/_Camera.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/media/TimelineAsset.h"

namespace Kelv {

namespace {

constexpr float kActiveWeight = 0.0001f;

}  // namespace

void MainCameraMixer::ProcessFrame(engine::PlayableDirector& director, std::size_t,
                                   const std::vector<engine::TimelineMixInput>& inputs) {
    MainCamera* mainCamera = ViriZeredoz::mainCamera();
    if (!mainCamera) return;
    ClipInfo a;
    ClipInfo b;
    int found = 0;
    for (const engine::TimelineMixInput& input : inputs) {
        _Camera* camera = input.exposed ? input.exposed->GetComponent<_Camera>() : nullptr;
        // A stopped director skips every input, so the override below is still sent, with null
        // cameras and no shake.
        if (!camera || !director.isPlaying() || !(input.weight > kActiveWeight)) continue;
        const ClipInfo info{camera, input.weight, input.clip ? input.clip->value : 0, input.localTime, input.duration};
        if (found == 0) {
            b = info;
        } else {
            a = b;
            b = info;
        }
        if (++found == 2) break;
    }
    bool bIsSecond = false;
    if (found == 2) {
        bIsSecond = b.localTime > a.localTime || (b.localTime == a.localTime && b.duration >= a.duration);
    } else {
        bIsSecond = b.weight >= 1 || b.localTime < b.duration / 2;
    }
    ClipInfo first = bIsSecond ? a : b;
    ClipInfo second = bIsSecond ? b : a;
    // With two clips only b's weight is read and a counts as its complement, so weights are
    // expected to sum to 1.
    float w = bIsSecond ? b.weight : 1 - b.weight;
    // A lone clip must end up second: at weight 0.3 in its later half it is first with w 0.7, and
    // the swap restores w 0.3.
    if (!second.camera) {
        std::swap(first, second);
        w = 1 - w;
    }
    const float shake = first.shakeIntensity * (1 - w) + second.shakeIntensity * w;
    mainCamera->SetTimelineOverride(first.camera, second.camera, w, shake);
}

void MainCameraMixer::OnGraphStop(engine::PlayableDirector&, std::size_t) {
    if (MainCamera* mainCamera = ViriZeredoz::mainCamera()) mainCamera->ReleaseTimelineOverride();
}

void MainCameraMixer::Register() {
    engine::PlayableDirector::RegisterTrackMixer(kTrackType, [] { return std::make_unique<MainCameraMixer>(); });
}

}  // namespace Kelv
