#pragma once
// Scaffold: only the operations the frame calls; filled in with its subsystem.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class PlayerInteraction : public engine::Component {
public:
    void UpdateInteractionLabel() {}
    void UpdateInteraction() {}
    void UpdateInventory() {}
    void DeselectHotspot(bool /*isInstant*/ = false) {}
    // A hotspot interaction's pre-interaction cutscene (walking to the hotspot) is running.
    bool InPreInteractionCutscene() const { return false; }

    BOOST_DESCRIBE_CLASS(PlayerInteraction, (), (), (), ())
};

}  // namespace Kelv
