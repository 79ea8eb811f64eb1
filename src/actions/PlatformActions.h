#pragma once
// "Check platform": whether the game runs on the kind of device named. The backend states the
// device when it starts (engine/Device.h), so the answer is fixed for a build: a desktop
// window or headless run is a Desktop of its system; the web build is a TouchScreen WebPlayer.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/ActionCheck.h"

namespace Kelv {

enum class PlatformType : int {
    Desktop = 0,
    TouchScreen = 1,
    WebPlayer = 2,
    Windows = 3,
    Mac = 4,
    Linux = 5,
    iOS = 6,
    Android = 7
};
BOOST_DESCRIBE_ENUM(PlatformType, Desktop, TouchScreen, WebPlayer, Windows, Mac, Linux, iOS, Android)

class ActionPlatformCheck : public ActionCheck {
public:
    PlatformType platformType = PlatformType::Desktop;

    ActionPlatformCheck();
    KELV_ACTION_CLONE(ActionPlatformCheck)

    bool CheckCondition() override;

    BOOST_DESCRIBE_CLASS(ActionPlatformCheck, (ActionCheck), (platformType), (), ())
};

// Registers "Check platform" for design data. Idempotent.
void RegisterPlatformActions();

}  // namespace Kelv
