#pragma once
// The scene-check component of every scene's GameEngine object. In the active scene (or on a
// persistent object) it starts the framework's services at creation and on its first frame; in
// a scene added beside the main one it makes the SubScene that stands for that scene.

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Kelv {

class ViriZeredoz;

class MultiSceneChecker : public engine::Component {
public:
    // First-frame work precedes ordinary components.
    static constexpr int kExecutionOrder = -1000;

    engine::Ref<ViriZeredoz> ownViriZeredoz;

    void Awake() override;
    void Start() override;

    BOOST_DESCRIBE_CLASS(MultiSceneChecker, (), (), (), ())

private:
    bool IsInActiveScene() const;
};

}  // namespace Kelv
