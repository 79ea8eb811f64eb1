#include "camera/BackgroundImage.h"

#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"

namespace Kelv {

void BackgroundImage::OnEnable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Register(this);
}

void BackgroundImage::OnDisable() {
    if (StateHandler* stateHandler = ViriZeredoz::stateHandler()) stateHandler->Unregister(this);
}

}  // namespace Kelv
