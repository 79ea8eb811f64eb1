#include "motion/Char.h"

#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"

namespace Kelv {

void Char::OnEnable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void Char::OnDisable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Unregister(this);
}

}  // namespace Kelv
