#pragma once

#include "save/RememberData.h"

namespace Kelv {

// RememberMoveable: hotspot-layer flag, drag track state and the transform. Loc/Rot hold the
// target of a movement under way; with doEulerRotation false, RotX/Y/Z and RotW are the parts
// of the target rotation's quaternion.
struct MoveableData : RememberData {
    bool isOn = false;
    float trackValue = 0;
    int revolutions = 0;
    float LocX = 0;
    float LocY = 0;
    float LocZ = 0;
    bool doEulerRotation = false;
    float RotW = 0;
    float RotX = 0;
    float RotY = 0;
    float RotZ = 0;
    float ScaleX = 0;
    float ScaleY = 0;
    float ScaleZ = 0;
    bool inWorldSpace = false;

    bool operator==(const MoveableData&) const = default;
    BOOST_DESCRIBE_CLASS(MoveableData, (RememberData),
                         (isOn, trackValue, revolutions, LocX, LocY, LocZ, doEulerRotation, RotW, RotX, RotY, RotZ,
                          ScaleX, ScaleY, ScaleZ, inWorldSpace),
                         (), ())
};

}  // namespace Kelv
