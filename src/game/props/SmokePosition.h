#pragma once
// Puts a world object (smoke, a sparkle) over a UI element: every time it is enabled, the
// element's pivot is projected to the screen and back into the world with the camera of
// m_canvas, at the canvas's plane distance; the point is written to the log and the object
// moves to its x and y (z 0).
//
// Without a canvas, a camera on it, or _rect, nothing moves (warned once): an overlay canvas
// has no camera to map its elements into the world.

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/media/Canvas.h"
#include "engine/media/RectTransform.h"

class SmokePosition : public engine::Component {
public:
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::RectTransform> _rect;

    void OnEnable() override;
    // The world point under the element; (0, 0, 0) when it cannot be mapped.
    engine::Vector3 GetWorldPositionFromRectPosition(const engine::RectTransform* rect);

    BOOST_DESCRIBE_CLASS(SmokePosition, (), (m_canvas, _rect), (), ())

private:
    bool warned = false;
};
