#pragma once
// The settings that the camera and presentation pieces read. Part of the settings asset
// (SettingsManager derives from it), so a game sets them in its SettingsManager resource.

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

namespace Kelv {

enum class CameraPerspective : int { TwoD = 0, TwoPointFiveD = 1, ThreeD = 2 };
BOOST_DESCRIBE_ENUM(CameraPerspective, TwoD, TwoPointFiveD, ThreeD)
enum class MovingTurning : int { WorldSpace = 0, ScreenSpace = 1, TopDown = 2, Platform2D = 3 };
BOOST_DESCRIBE_ENUM(MovingTurning, WorldSpace, ScreenSpace, TopDown, Platform2D)

struct CameraSettings {
    // The layer that the background camera draws, and that backgrounds are on while shown.
    std::string backgroundImageLayer = "BackgroundImage";
    // The game's perspective and how 2D movement and turning are measured; a scene's settings
    // may override both. ThreeD, as without a settings asset.
    CameraPerspective cameraPerspective = CameraPerspective::ThreeD;
    MovingTurning movingTurning = MovingTurning::WorldSpace;
    // The factor applied to vertical movement, unless a scene overrides it.
    float verticalReductionFactor = 0.7f;

    BOOST_DESCRIBE_CLASS(CameraSettings, (),
                         (backgroundImageLayer, cameraPerspective, movingTurning, verticalReductionFactor), (), ())
};

}  // namespace Kelv
