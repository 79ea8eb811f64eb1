#pragma once
// The settings that input and interaction read: pointer, taps and drags, hotspots and the active
// inputs. Part of the settings asset (SettingsManager derives from it), so a game sets them in its
// SettingsManager resource like any other setting.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Math.h"
#include "input/ActiveInput.h"

namespace Kelv {

struct InputSettings {
    bool offsetTouchCursor = false;
    bool touchUpWhenPaused = false;
    bool inventoryDragDrop = false;
    float dragDropThreshold = 0;
    bool defaultMouseClicks = true;
    bool assumeInputsDefined = false;
    bool lockCursorOnStart = false;
    float dragWalkThreshold = 5;
    float dragRunThreshold = 20;
    bool drawDragLine = false;
    float dragLineWidth = 3;
    engine::Color dragLineColor = engine::Color::white();
    float moveableRaycastLength = 30;
    bool doubleTapHotspots = false;
    float hotspotRaycastLength = 100;
    std::string distantHotspotLayer = "DistantHotspot";
    std::vector<ActiveInput> activeInputs;

    BOOST_DESCRIBE_CLASS(InputSettings, (),
                         (offsetTouchCursor, touchUpWhenPaused, inventoryDragDrop, dragDropThreshold,
                          defaultMouseClicks, assumeInputsDefined, lockCursorOnStart, dragWalkThreshold,
                          dragRunThreshold, drawDragLine, dragLineWidth, dragLineColor, moveableRaycastLength,
                          doubleTapHotspots, hotspotRaycastLength, distantHotspotLayer, activeInputs),
                         (), ())
};

}  // namespace Kelv
