#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.
// A hotspot: registers with StateHandler while enabled.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class DetectHotspots;
class _Camera;

class Hotspot : public engine::Component {
public:
    bool isOn = true;

    // With ChooseInteractionThenHotspot and hidden unhandled hotspots; false skips the rest of
    // this hotspot's cursor step.
    bool UpdateUnhandledVisibility() { return true; }
    void UpdateIcon() {}
    void DrawHotspotIcon(bool /*inWorldSpace*/) {}
    void UpdateProximity(DetectHotspots* /*detector*/) {}
    void SetProximity(bool /*isGameplay*/) {}
    void LimitToCamera(_Camera* /*camera*/) {}

    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(Hotspot, (), (isOn), (), ())
};

}  // namespace Kelv
