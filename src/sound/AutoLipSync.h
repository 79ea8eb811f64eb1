#pragma once
// AutoLipSync: opens a speaking character's jaw in step with the loudness of its audio source.
// Each frame, late (after the frame's updates), it reads the source's latest output samples,
// takes their mean absolute value (divided by the speech volume, so the player's volume does
// not change the mouth), ignores changes smaller than `bin`, and eases the opening towards it.
//
// Decided: the buffer is read at its own size, so a later change of `width` never overruns it
// (the buffer follows `width` once, when it differs, outside the steady frame); a width of 0
// or less reads no samples (loudness 0); the easing factor is clamped to 0..1. A silent,
// non-talking character's jaw is left untouched. The stored loudness is the scaled one, so a
// steady sound lets the opening shrink until the next change larger than `bin`.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace Kelv {

class Char;

enum class Coord : int { W = 0, X = 1, Y = 2, Z = 3 };

class AutoLipSync : public engine::Component {
public:
    engine::Ref<engine::Transform> jawBone;
    Coord coordinateToAffect = Coord::W;
    float rotationFactor = 10;
    bool isAdditive = true;
    float volume = 0;
    float bin = 0.04f;
    int width = 64;
    float output = 0;

    void Awake() override;
    void LateUpdate() override;

    BOOST_DESCRIBE_CLASS(AutoLipSync, (),
                         (jawBone, coordinateToAffect, rotationFactor, isAdditive, volume, bin, width, output), (), ())

private:
    std::vector<float> array;
    engine::Quaternion jawRotation;
    engine::Quaternion originalRotation;
    engine::Ref<engine::AudioSource> _audio;
    engine::Ref<Char> _character;
};

}  // namespace Kelv
