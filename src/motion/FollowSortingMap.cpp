/*
 * Registers the component with StateHandler on enabling and unregisters it on disabling, skipping
 * either when no handler is available.
 */
#include "motion/FollowSortingMap.h"

#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"

namespace Kelv {

void FollowSortingMap::OnEnable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void FollowSortingMap::OnDisable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Unregister(this);
}

}  // namespace Kelv
