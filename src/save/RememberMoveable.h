#pragma once
// RememberMoveable: saves a movable object's place (world position and Euler angles, local
// scale) and whether it is on the hotspot layer (the settings' hotspotLayer; off means the
// deactivatedLayer), switching a draggable on it on or off with it. At creation the start state
// does that, unless saved data was applied first. A Moveable on the object saves the targets of
// its moves under way and, on load, its rotation quaternion; every move stops. A draggable is
// let go on load; one locked to a track takes its saved place along it (value and revolutions)
// and an automatic move under way ends at its target before the saved place is applied.

#include <boost/describe/class.hpp>

#include "save/MoveableData.h"
#include "save/Remember.h"

namespace Kelv {

class RememberMoveable : public Remember {
public:
    Kelv_OnOff startState = Kelv_OnOff::On;

    bool LoadedData() const { return loadedData; }

    void Awake() override;
    std::string SaveData() override;
    using Remember::LoadData;
    void LoadData(const std::string& stringData) override;

    BOOST_DESCRIBE_CLASS(RememberMoveable, (Remember), (startState), (), ())

private:
    void PutOnLayer(bool on);
    bool loadedData = false;
};

}  // namespace Kelv
