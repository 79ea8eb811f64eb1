#include "camera/CameraTypes.h"

#include "camera/BackgroundCamera.h"
#include "camera/BackgroundImage.h"
#include "camera/GameCamera2D.h"
#include "camera/GameCamera2DDrag.h"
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
    RegisterKelvComponent<GameCamera2DDrag>("GameCamera2DDrag")
        .Base<_Camera>()
        .Summary("A 2D game camera the player drags around the room, with inertia and soft edges.");
    RegisterKelvComponent<Parallax2D>("Parallax2D")
        .Summary("A layer that follows the camera (or the pointer) by depth, so it scrolls at its own rate.");
    RegisterKelvComponent<LimitVisibility>("LimitVisibility");
    RegisterKelvComponent<BackgroundCamera>("BackgroundCamera");
    RegisterKelvComponent<BackgroundImage>("BackgroundImage");
}

}  // namespace Kelv
