#pragma once
// Graphic: the base of drawable UI elements (Image, Text). It is drawn and can be hit by the
// pointer while its component is enabled and its object active, inside an enabled canvas.
//
// Decided: "show/hide" of any UI element means the object's active flag (SetActive), never a
// graphic's enabled flag; framework code uses that one rule. (The enabled flag still works as a
// low-level switch: a disabled graphic is neither drawn nor hit.)
// Every graphic needs a RectTransform; one is added at Awake when the object has none.

#include <boost/describe.hpp>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Runtime only (not authored): a multiplier set by a button's colour transition.
    Color tintColor = Color::white();
    Color drawnColor() const { return color * tintColor; }

    RectTransform* rectTransform() const;
    // The outermost canvas above (null when none).
    Canvas* canvas() const;

    void Awake() override;

    BOOST_DESCRIBE_CLASS(Graphic, (), (color, raycastTarget), (), ())

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

}  // namespace engine
