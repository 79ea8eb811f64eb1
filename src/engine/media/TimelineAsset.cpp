/*
 * Computes a clip's blend weight at a given time and a timeline's total length.
 */
#include "engine/media/TimelineAsset.h"

#include <algorithm>

namespace engine {

float TimelineClip::WeightAt(double t) const {
    if (t < start || t > end() || !(duration > 0)) return 0;
    double w = 1;
    // Where the eases overlap, the smaller weight wins: start 0, duration 4 and both eases 3 give
    // min(0.5, 0.83) = 0.5 at t = 1.5.
    if (easeIn > 0 && t < start + easeIn) w = std::min(w, (t - start) / easeIn);
    if (easeOut > 0 && t > end() - easeOut) w = std::min(w, (end() - t) / easeOut);
    return static_cast<float>(std::clamp(w, 0.0, 1.0));
}

double TimelineAsset::duration() const {
    if (fixedDuration > 0) return fixedDuration;
    double last = 0;
    for (const TimelineTrack& track : tracks) {
        for (const TimelineClip& clip : track.clips) last = std::max(last, clip.end());
    }
    return last;
}

}  // namespace engine
