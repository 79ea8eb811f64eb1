/*
 * Computes a clip's frame count, rounding a partial frame up: 1.01 seconds at 30 gives 31.
 */
#include "engine/media/VideoClip.h"

#include <cmath>

namespace engine {

long long VideoClip::frameCount() const {
    if (!(length > 0) || !(frameRate > 0)) return 0;
    return std::max(1LL, static_cast<long long>(std::ceil(length * frameRate - 1e-9)));
}

}  // namespace engine
