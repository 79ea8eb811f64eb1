#pragma once
// "Set parent": attaches a scene object to a new parent (keeping its place in the world, then
// optionally placing it at a local position and turning it to look along a local direction) or
// detaches it. Nothing happens without an object, without a parent to set, or when the new
// parent is the object itself or lies below it (a loop in the hierarchy); that refusal warns,
// naming both. A direction of zero, or one along the up axis, still gives a defined turn.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Kelv {

enum class ParentAction : int { SetParent = 0, ClearParent = 1 };
BOOST_DESCRIBE_ENUM(ParentAction, SetParent, ClearParent)

class ActionParent : public Action {
public:
    int parentTransformID = 0;
    int parentTransformParameterID = -1;
    int obToAffectID = 0;
    int obToAffectParameterID = -1;
    ParentAction parentAction = ParentAction::SetParent;
    engine::Ref<engine::Transform> parentTransform;
    engine::Ref<engine::Transform> runtimeParentTransform;
    engine::Ref<engine::GameObject> obToAffect;
    engine::Ref<engine::GameObject> runtimeObToAffect;
    bool isPlayer = false;
    bool setPosition = false;
    engine::Vector3 newPosition{};
    bool setRotation = false;
    engine::Vector3 newRotation{};

    ActionParent();
    KELV_ACTION_CLONE(ActionParent)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionParent, (Action),
                         (parentTransformID, parentTransformParameterID, obToAffectID, obToAffectParameterID,
                          parentAction, parentTransform, obToAffect, isPlayer, setPosition, newPosition, setRotation,
                          newRotation),
                         (), ())
};

// Registers "Set parent" for design data. Idempotent.
void RegisterParentActions();

}  // namespace Kelv
