#pragma once
// A game script for controls in the scenes: switches the loading scene on and off. Later scene
// changes follow the new setting.

#include <boost/describe/class.hpp>

#include "engine/Component.h"

namespace Kelv {

class ChangeSceneSettings : public engine::Component {
public:
    void TurnOffLoadingScene();
    void TurnOnLoadingScene();

    BOOST_DESCRIBE_CLASS(ChangeSceneSettings, (), (), (), ())
};

}  // namespace Kelv
