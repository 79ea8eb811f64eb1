#pragma once
// An effect that the game's data switches on: GetNextObj() shows _particle, RunAsset() runs the
// sound list _sound. Both do nothing when their field is unset.

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Kelv {
class ActionListAsset;
}

class ParticleOn : public engine::Component {
public:
    engine::Ref<engine::GameObject> _particle;
    Kelv::ActionListAsset* _sound = nullptr;

    void GetNextObj();
    void RunAsset();

    BOOST_DESCRIBE_CLASS(ParticleOn, (), (_particle, _sound), (), ())
};
