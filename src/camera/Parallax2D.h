#pragma once
// Parallax2D: a layer of a 2D scene that scrolls at its own rate. After the main camera has
// moved each frame, the state owner calls UpdateOffset on every registered layer: the layer's
// local position becomes its start position plus offset × depth (+ xOffset / yOffset) on each
// axis that scrolls.
//
// The offset is the main camera's perspective offset when it follows a perspective 2D follow
// camera (GameCamera2D), else the world position of the scene's rendering camera; with
// reactsTo Cursor it runs from about +1 at the left or bottom screen edge to about -1 at the
// right or top one. A layer whose axes both do not scroll is never moved. The start position is
// taken once at creation, from the local position. Registered while enabled.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Kelv {

enum class ParallaxReactsTo : int { Camera = 0, Cursor = 1 };
BOOST_DESCRIBE_ENUM(ParallaxReactsTo, Camera, Cursor)

class Parallax2D : public engine::Component {
public:
    float depth = 0;
    bool xScroll = false;
    bool yScroll = false;
    float xOffset = 0;
    float yOffset = 0;
    bool limitX = false;
    float minX = 0;
    float maxX = 0;
    bool limitY = false;
    float minY = 0;
    float maxY = 0;
    ParallaxReactsTo reactsTo = ParallaxReactsTo::Camera;

    // ---- state ----
    float xStart = 0;
    float yStart = 0;
    float xDesired = 0;
    float yDesired = 0;
    engine::Vector2 perspectiveOffset;

    void UpdateOffset();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(Parallax2D, (),
                         (depth, xScroll, yScroll, xOffset, yOffset, limitX, minX, maxX, limitY, minY, maxY, reactsTo),
                         (), ())

private:
    engine::Vector2 GetOffset() const;
};

}  // namespace Kelv
