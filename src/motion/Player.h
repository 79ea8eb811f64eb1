#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Ref.h"
#include "motion/Char.h"

namespace Kelv {

class DetectHotspots;

class Player : public Char {
public:
    // The player's ID (-1 for an in-scene player that is not one of the defined players).
    int ID = -1;
    engine::Ref<DetectHotspots> hotspotDetector;

    Player() { isPlayer = true; }

    BOOST_DESCRIBE_CLASS(Player, (Char), (ID), (), ())
};

}  // namespace Kelv
