#pragma once
// "Add or remove": puts a copy of a template (or of a scene object) into the scene, removes an
// object from the scene, or swaps one for another.
//
// - A copy takes the template's name (no suffix), is placed from the template's own pose
//   (optionally in the frame of the camera, the player or a scene object, or offset by a vector)
//   and runs its creation callbacks before the action goes on.
// - An object already present (the scene object itself, or the object with constantID, active
//   in the scene) is not added twice: a warning names it. A Replace logs the same as
//   information. Only objects meant to exist in several copies are exempt.
// - Removal goes through the scene changer: a list running on the object is killed first and the
//   object goes at the end of the frame. So during a Replace's frame both the old object and the
//   new copy exist, and a lookup by constant ID may find either; the list that removes its own
//   object ends with it.
//
// A copy that remembers its transform hears of its spawning (RememberTransform::OnSpawn): a copy
// meant to exist in several copies takes a fresh constant ID of its own there (SpawnIDs), so save
// games bring every copy back.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "actions/InventoryActions.h"  // InvAction: Add, Remove, Replace
#include "core/GVar.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "save/SpawnIDs.h"

namespace Kelv {

class LocalVariables;
class Variables;

enum class PositionRelativeTo : int {
    Nothing = 0,
    RelativeToActiveCamera = 1,
    RelativeToPlayer = 2,
    RelativeToSceneObject = 3,
    EnteredValue = 4,
    VectorVariable = 5
};
BOOST_DESCRIBE_ENUM(PositionRelativeTo, Nothing, RelativeToActiveCamera, RelativeToPlayer, RelativeToSceneObject,
                    EnteredValue, VectorVariable)

class ActionInstantiate : public Action {
public:
    engine::Ref<engine::GameObject> gameObject;
    int parameterID = -1;
    int constantID = 0;
    engine::Ref<engine::GameObject> replaceSceneObject;
    int replaceParameterID = -1;
    int replaceConstantID = 0;
    engine::Ref<engine::GameObject> relativeSceneObject;
    int relativeSceneObjectID = 0;
    int relativeSceneObjectParameterID = -1;
    int relativeVectorParameterID = -1;
    engine::Vector3 relativeVector{};
    int vectorVarParameterID = -1;
    int vectorVarID = 0;
    VariableLocation variableLocation = VariableLocation::Global;
    InvAction invAction = InvAction::Add;
    PositionRelativeTo positionRelativeTo = PositionRelativeTo::Nothing;
    engine::Ref<engine::GameObject> _gameObject;
    engine::Ref<Variables> variables;
    int variablesConstantID = 0;
    GVar* runtimeVariable = nullptr;
    engine::Ref<LocalVariables> localVariables;
    // The copy the last Add or Replace made (for tools and tests).
    engine::Ref<engine::GameObject> lastCopy;

    ActionInstantiate();
    KELV_ACTION_CLONE(ActionInstantiate)

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionInstantiate, (Action),
                         (gameObject, parameterID, constantID, replaceSceneObject, replaceParameterID,
                          replaceConstantID, relativeSceneObject, relativeSceneObjectID,
                          relativeSceneObjectParameterID, relativeVectorParameterID, relativeVector,
                          vectorVarParameterID, vectorVarID, variableLocation, invAction, positionRelativeTo, variables,
                          variablesConstantID),
                         (), ())

private:
    bool AlreadyPresent(bool allowMultiCopy) const;
    void Add();
    void Replace();
    engine::GameObject* Copy(const engine::Vector3& position, const engine::Quaternion& rotation);
    // The pose of a copy of `original` by positionRelativeTo.
    void Place(const engine::GameObject& original, engine::Vector3& position, engine::Quaternion& rotation) const;
};

// Whether `object` is meant to exist in several copies (each spawned copy gets its own ID).
bool IsMultiCopyObject(const engine::GameObject& object);

// Registers "Add or remove" for design data. Idempotent.
void RegisterAddRemoveActions();

}  // namespace Kelv
