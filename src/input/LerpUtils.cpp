/*
 * Supplies the frame's time step and the rotation blend that the header's templates call.
 */
#include "input/LerpUtils.h"

#include "engine/Time.h"

namespace Kelv::LerpUtils {

float detail::DeltaTime() { return engine::Time::deltaTime(); }

engine::Quaternion QuaternionLerp::Blend(engine::Quaternion a, engine::Quaternion b, float t) const {
    if (useSlerp) return engine::Quaternion::Slerp(a, b, t);
    const engine::Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                               a.w + (b.w - a.w) * t};
    // Blending component by component shortens the quaternion, so it is scaled back to length 1.
    return q.normalized();
}

}  // namespace Kelv::LerpUtils
