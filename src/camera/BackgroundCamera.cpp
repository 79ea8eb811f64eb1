#include "camera/BackgroundCamera.h"

#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"

namespace Kelv {

void BackgroundCamera::OnEnable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void BackgroundCamera::OnDisable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Unregister(this);
}

}  // namespace Kelv
