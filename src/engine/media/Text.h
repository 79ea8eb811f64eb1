#pragma once
// Text: a UTF-8 string drawn in its rect with a font, a size (canvas units) and a nine-way
// alignment. Not a raycast target unless asked (labels never swallow taps meant for buttons).

#include <string>

#include <boost/describe.hpp>

#include "engine/media/Graphic.h"

namespace engine {

class Font;

enum class TextAnchor : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
BOOST_DESCRIBE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                    LowerCenter, LowerRight)

class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    // Null: the backend's default font.
    Font* font = nullptr;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    BOOST_DESCRIBE_CLASS(Text, (Graphic), (text, font, fontSize, alignment), (), ())
};

}  // namespace engine
