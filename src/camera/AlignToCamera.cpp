/*
 * Turns an object to match a camera, either fully or only around the vertical axis, and can also
 * hold it at a set distance. With the scale locked, its size grows in proportion to that distance,
 * so it keeps the same apparent size.
 */
#include "camera/AlignToCamera.h"

#include "camera/_Camera.h"
#include "engine/Transform.h"

namespace Kelv {

using engine::Quaternion;
using engine::Vector3;

void AlignToCamera::Align() {
    const _Camera* camera = cameraToAlignTo.Get();
    if (!camera) return;
    engine::Transform& own = transform();
    const engine::Transform& view = camera->transform();
    if (alignType == AlignType::CopyFullRotation) {
        own.SetRotation(view.rotation());
    } else {
        const Vector3 mine = own.eulerAngles();
        own.SetRotation(Quaternion::Euler(mine.x, view.eulerAngles().y, mine.z));
    }
    if (lockDistance) {
        if (distanceToCamera > 0) {
            const Vector3 v = own.position() - view.position();
            const float m = v.magnitude();
            if (!engine::Mathf::Approximately(m, distanceToCamera)) {
                // With a wanted distance of 10 and a present one of 4, the offset is multiplied by
                // 2.5. An object exactly at the camera has no direction, so it is placed straight
                // ahead.
                own.SetPosition(m > 0 ? view.position() + v * (distanceToCamera / m)
                                      : view.position() + view.forward() * distanceToCamera);
            }
            if (lockScale) {
                CalculateScale();
                if (scaleFactor.sqrMagnitude() >= 1e-10f) {
                    own.SetLocalScale(Vector3(scaleFactor.x * distanceToCamera, scaleFactor.y * distanceToCamera, 0));
                }
            }
        } else if (distanceToCamera < 0) {
            distanceToCamera = 0;
        }
        // Zero means not chosen yet: the present distance is adopted and held from the next call
        // on.
        if (engine::Mathf::Approximately(distanceToCamera, 0)) {
            const float present = (own.position() - view.position()).magnitude();
            if (present > 0) distanceToCamera = present;
        }
    }
    if (!lockScale) scaleFactor = {};
}

void AlignToCamera::CalculateScale() {
    // The factor is measured once and then kept: scale 2 at distance 4 gives 0.5, so distance 10
    // later gives scale 5.
    if (scaleFactor.sqrMagnitude() >= 1e-10f || !(distanceToCamera > 0)) return;
    const Vector3 scale = transform().localScale();
    scaleFactor = {scale.x / distanceToCamera, scale.y / distanceToCamera};
}

}  // namespace Kelv
