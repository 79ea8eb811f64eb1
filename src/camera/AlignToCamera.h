#pragma once
// AlignToCamera: turns a flat object to face a game camera once, at creation, and with
// lockDistance keeps it at distanceToCamera from the camera (0: the present distance, taken
// then). With lockScale the object keeps its apparent size: its scale per unit of distance is
// taken the first time and the scale follows the distance (z scale 0: the object is flat).
// Without a camera nothing changes.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace Kelv {

class _Camera;

enum class AlignType : int { YAxisOnly = 0, CopyFullRotation = 1 };
BOOST_DESCRIBE_ENUM(AlignType, YAxisOnly, CopyFullRotation)

class AlignToCamera : public engine::Component {
public:
    engine::Ref<_Camera> cameraToAlignTo;
    bool lockDistance = true;
    float distanceToCamera = 0;
    bool lockScale = false;
    engine::Vector2 scaleFactor;
    AlignType alignType = AlignType::YAxisOnly;

    void Awake() override { Align(); }
    void Align();
    void CalculateScale();

    BOOST_DESCRIBE_CLASS(AlignToCamera, (),
                         (cameraToAlignTo, lockDistance, distanceToCamera, lockScale, scaleFactor, alignType), (), ())
};

}  // namespace Kelv
