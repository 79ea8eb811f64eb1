#pragma once
// PlayerStart: where the player enters a scene, chosen by the scene the player came from, and
// the camera the scene starts with. Its own transform is the place.

#include <string>

#include <boost/describe/class.hpp>

#include "core/ChooseSceneBy.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Kelv {

class _Camera;
struct SceneInfo;

class PlayerStart : public engine::Component {
public:
    ChooseSceneBy chooseSceneBy = ChooseSceneBy::Number;
    // Below 0 matches nothing.
    int previousScene = -1;
    // Empty matches nothing.
    std::string previousSceneName;
    bool fadeInOnStart = false;
    float fadeSpeed = 0.5f;
    engine::Ref<_Camera> cameraOnStart;
    engine::Ref<engine::GameObject> playerOb;

    bool MatchesPreviousScene(const SceneInfo& previous) const;
    // Puts the player here (turned to this start's forward direction, plus a pending relative
    // offset) and starts the scene's camera; raises OnOccupyPlayerStart.
    void SetPlayerStart();
    void SetCameraOnStart();

    BOOST_DESCRIBE_CLASS(PlayerStart, (),
                         (chooseSceneBy, previousScene, previousSceneName, fadeInOnStart, fadeSpeed, cameraOnStart,
                          playerOb),
                         (), ())
};

}  // namespace Kelv
