#pragma once
// SpriteDirectionData: which of the eight facing directions a 2D-sprite character has, as a
// table of angular sectors, and the animation-name suffix for a facing angle. Angles are
// degrees: 0 down, 45 down-left, 90 left, ... 315 down-right. Each entry's maxAngle is half-way
// to the next one (the last wraps to the first). An angle is brought into range once (one
// subtraction of 360 above 360, then one addition below 0), as the callers pass angles that are
// at most one turn out. No call allocates.

#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

namespace Kelv {

struct SpriteDirection {
    std::string suffix;
    float angle = 0;
    float maxAngle = 0;

    SpriteDirection() = default;
    SpriteDirection(std::string _suffix, float _angle, float _maxAngle = 0)
        : suffix(std::move(_suffix)), angle(_angle), maxAngle(_maxAngle) {}

    BOOST_DESCRIBE_CLASS(SpriteDirection, (), (suffix, angle, maxAngle), (), ())
};

class SpriteDirectionData {
public:
    enum class Directions : int { None = 0, Four = 1, Eight = 2, Custom = 3 };

    Directions directions = Directions::Four;
    bool down = true, left = true, right = true, up = true;
    bool downLeft = false, upLeft = false, upRight = false, downRight = false;
    std::vector<SpriteDirection> spriteDirections;
    bool isUpgraded = false;

    SpriteDirectionData() = default;
    SpriteDirectionData(bool doDirections, bool doDiagonals);

    void CalcDirections();
    bool HasDirections() const { return !spriteDirections.empty(); }
    const std::vector<SpriteDirection>& SpriteDirections() const { return spriteDirections; }
    bool IsUpgraded() const { return isUpgraded; }
    // Empty without directions.
    std::string_view GetDirectionalSuffix(float angle) const;

    BOOST_DESCRIBE_CLASS(SpriteDirectionData, (),
                         (directions, down, left, right, up, downLeft, upLeft, upRight, downRight, spriteDirections,
                          isUpgraded),
                         (), ())
};

}  // namespace Kelv
