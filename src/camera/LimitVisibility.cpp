#include "camera/LimitVisibility.h"

#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"

namespace Kelv {

void LimitVisibility::OnEnable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void LimitVisibility::OnDisable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Unregister(this);
}

}  // namespace Kelv
