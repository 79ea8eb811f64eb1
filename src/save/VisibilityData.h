#pragma once

#include "save/RememberData.h"

namespace Kelv {

// RememberVisibility: renderer state, a fade under way, the followed tint map and the sprite
// colour (0..1).
struct VisibilityData : RememberData {
    bool isOn = false;
    bool isFading = false;
    bool isFadingIn = false;
    float fadeTime = 0;
    float fadeStartTime = 0;
    float fadeAlpha = 0;
    bool useDefaultTintMap = false;
    int tintMapID = 0;
    float tintIntensity = 0;
    float colourR = 0;
    float colourG = 0;
    float colourB = 0;
    float colourA = 0;

    bool operator==(const VisibilityData&) const = default;
    BOOST_DESCRIBE_CLASS(VisibilityData, (RememberData),
                         (isOn, isFading, isFadingIn, fadeTime, fadeStartTime, fadeAlpha, useDefaultTintMap, tintMapID,
                          tintIntensity, colourR, colourG, colourB, colourA),
                         (), ())
};

}  // namespace Kelv
