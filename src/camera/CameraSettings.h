#pragma once
// The settings that the camera and presentation pieces read. Part of the settings asset
// (SettingsManager derives from it), so a game sets them in its SettingsManager resource.

#include <string>

#include <boost/describe/class.hpp>

namespace Kelv {

struct CameraSettings {
    // The layer that the background camera draws, and that backgrounds are on while shown.
    std::string backgroundImageLayer = "BackgroundImage";

    BOOST_DESCRIBE_CLASS(CameraSettings, (), (backgroundImageLayer), (), ())
};

}  // namespace Kelv
