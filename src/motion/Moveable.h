#pragma once
// Moveable: moves, turns and resizes its object over game time for action lists: a drawer
// slides out, a lid swings. Three transitions run independently (position, rotation, scale),
// each with its own start, duration, easing and optional timing curve; a running one has a
// change time above 0, an idle one 0.
//
// - Each frame (engine Update, ordered after the state owner's pass so a move started by an
//   action list this frame advances at once) a running transition takes its eased value, or
//   snaps exactly to its target when its time is up. Idle transitions cost nothing.
// - A timed move whose target equals the present value completes at once; a new timed move of a
//   kind replaces the running one from the present value; clearExisting stops the other kinds.
// - Positions and rotations are world or local values (inWorldSpace, set by every move); scale
//   is always local, and a timed world-space scale warns and runs in local space.
// - Curved moves follow the arc (vectors) or slerp (rotations); other methods blend linearly,
//   extrapolating where a custom curve overshoots.
// - SaveData writes the targets of running transitions, so a game saved mid-move loads at the
//   move's end (local targets as world values, the record's space); LoadData applies a saved
//   quaternion and stops every transition.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/media/AnimationCurve.h"
#include "motion/MoveMethod.h"

namespace Kelv {

class Char;
class Marker;
struct MoveableData;

enum class TransformType : int { Translate = 0, Rotate = 1, Scale = 2, CopyMarker = 3 };
BOOST_DESCRIBE_ENUM(TransformType, Translate, Rotate, Scale, CopyMarker)

class Moveable : public engine::Component {
public:
    static constexpr int kExecutionOrder = 100;

    float positionChangeTime = 0;
    float positionStartTime = 0;
    engine::AnimationCurve positionTimeCurve;
    MoveMethod positionMethod = MoveMethod::Linear;
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    bool inWorldSpace = false;
    float rotateChangeTime = 0;
    float rotateStartTime = 0;
    engine::AnimationCurve rotateTimeCurve;
    MoveMethod rotateMethod = MoveMethod::Linear;
    bool doEulerRotation = false;
    engine::Vector3 startEulerRotation;
    engine::Vector3 endEulerRotation;
    engine::Quaternion startRotation;
    engine::Quaternion endRotation;
    float scaleChangeTime = 0;
    float scaleStartTime = 0;
    engine::AnimationCurve scaleTimeCurve;
    MoveMethod scaleMethod = MoveMethod::Linear;
    engine::Vector3 startScale;
    engine::Vector3 endScale;
    engine::Ref<Char> character;

    void Awake() override;
    void Update() override;

    // Starts (or with _transitionTime <= 0 performs) one transformation. CopyMarker does nothing
    // here: it needs the marker overload.
    void Move(engine::Vector3 _newVector, MoveMethod _moveMethod, bool _inWorldSpace, float _transitionTime,
              TransformType _transformType, bool _doEulerRotation, const engine::AnimationCurve* _timeCurve,
              bool clearExisting);
    // Moves, turns and scales to the marker's transform, all three together.
    void Move(const Marker& _marker, MoveMethod _moveMethod, bool _inWorldSpace, float _transitionTime,
              const engine::AnimationCurve* _timeCurve);
    bool IsMoving(TransformType transformType) const;
    void EndMovement();
    void StopMoving();
    void Kill() { StopMoving(); }

    MoveableData& SaveData(MoveableData& saveData) const;
    void LoadData(const MoveableData& saveData);

    BOOST_DESCRIBE_CLASS(Moveable, (), (), (), ())

private:
    engine::Vector3 CurrentPosition() const;
    void ApplyPosition(engine::Vector3 value);
    engine::Quaternion CurrentRotation() const;
    void ApplyRotation(engine::Quaternion value);
    void ApplyEuler(engine::Vector3 value);
    // Sets the local scale; in world space through a detach and re-attach that keeps the world
    // placement.
    void ApplyScaleInstant(engine::Vector3 value, bool worldSpace);
    void AdvancePosition(float now);
    void AdvanceRotation(float now);
    void AdvanceScale(float now);
    void EndRotation();
};

}  // namespace Kelv
