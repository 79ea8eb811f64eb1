#include "camera/CameraTypes.h"

#include "camera/BackgroundCamera.h"
#include "camera/BackgroundImage.h"
#include "camera/GameCamera2D.h"
#include "camera/LimitVisibility.h"
#include "camera/MainCamera.h"
#include "camera/Parallax2D.h"
#include "camera/_Camera.h"
#include "core/KelvRegistration.h"

namespace Kelv {

void RegisterCameraTypes() {
    EnsureCoreResetHooks();
    RegisterKelvComponent<MainCamera>("MainCamera");
    RegisterKelvComponent<_Camera>("_Camera");
    RegisterKelvComponent<GameCamera2D>("GameCamera2D").Base<_Camera>();
    RegisterKelvComponent<Parallax2D>("Parallax2D");
    RegisterKelvComponent<LimitVisibility>("LimitVisibility");
    RegisterKelvComponent<BackgroundCamera>("BackgroundCamera");
    RegisterKelvComponent<BackgroundImage>("BackgroundImage");
}

}  // namespace Kelv
