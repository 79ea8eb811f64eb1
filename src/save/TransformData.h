#pragma once
// The record of a remembered transform (position, rotation, scale, parent, scene presence). A
// plain record, not a RememberData: it lives in the room data's transform list.

#include <boost/describe/class.hpp>

namespace Kelv {

enum class Hand : int { Left = 0, Right = 1 };

struct TransformData {
    int objectID = 0;
    bool savePrevented = false;
    float LocX = 0;
    float LocY = 0;
    float LocZ = 0;
    float RotX = 0;
    float RotY = 0;
    float RotZ = 0;
    float ScaleX = 0;
    float ScaleY = 0;
    float ScaleZ = 0;
    bool bringBack = false;
    int linkedTemplateID = 0;
    int parentID = 0;
    bool parentIsNPC = false;
    bool parentIsPlayer = false;
    Hand heldHand = Hand::Left;

    bool operator==(const TransformData&) const = default;
    BOOST_DESCRIBE_CLASS(TransformData, (),
                         (objectID, savePrevented, LocX, LocY, LocZ, RotX, RotY, RotZ, ScaleX, ScaleY, ScaleZ,
                          bringBack, linkedTemplateID, parentID, parentIsNPC, parentIsPlayer, heldHand),
                         (), ())
};

}  // namespace Kelv
