/*
 * Enabling registers the component with the StateHandler and disabling unregisters it; with no
 * handler present, both do nothing.
 */
#include "motion/NavMeshBase.h"

#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"

namespace Kelv {

void NavMeshBase::OnEnable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void NavMeshBase::OnDisable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Unregister(this);
}

}  // namespace Kelv
