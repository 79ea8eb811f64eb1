#pragma once
// SubScene: stands for a scene opened beside the main one. Made by that scene's
// MultiSceneChecker on an object of its own in that scene; it keeps the scene's own registry
// object and main camera inactive, so the main scene's services stay in charge, and can promote
// its scene to main scene (MakeMain).

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "scenes/SceneInfo.h"

namespace engine {
class Scene;
}

namespace Kelv {

class LocalVariables;
class MainCamera;
class MultiSceneChecker;
class SceneSettings;

class SubScene : public engine::Component {
public:
    SceneInfo sceneInfo;
    engine::Ref<LocalVariables> localVariables;
    engine::Ref<SceneSettings> sceneSettings;
    engine::Ref<engine::GameObject> viriZeredoz;
    engine::Ref<MainCamera> mainCamera;

    const Kelv::SceneInfo& GetSceneInfo() const { return sceneInfo; }
    Kelv::LocalVariables* GetLocalVariables() const;
    Kelv::SceneSettings* GetSceneSettings() const;
    // The scene this sub-scene stands for.
    engine::Scene* GetScene() const;

    // Takes over the scene of the checker, deactivates its registry object, main camera and
    // player, and registers with the scene changer.
    void Initialise(MultiSceneChecker& multiSceneChecker);
    // Makes this scene the main scene: its camera and registry take over, its scene becomes the
    // active one, and this object is destroyed (at the end of the frame).
    void MakeMain();

    BOOST_DESCRIBE_CLASS(SubScene, (), (), (), ())

private:
    engine::Scene* scene = nullptr;
};

}  // namespace Kelv
