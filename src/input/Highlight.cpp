#include "input/Highlight.h"

#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"

namespace Kelv {

void Highlight::OnEnable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void Highlight::OnDisable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Unregister(this);
}

}  // namespace Kelv
