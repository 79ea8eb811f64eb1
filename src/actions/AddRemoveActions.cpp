/*
 * Carries out the action that adds a copy of an object, removes one or swaps two. AssignParentList
 * picks the local variables to use, AssignValues turns parameters and constant IDs into objects
 * and an offset, and Run then acts on the results. Add refuses an object that is already present,
 * works out a pose and makes the copy. Replace has a stricter presence check and uses the pose of
 * the object that leaves. Deletions are handed to the scene changer and not done here.
 */
#include "actions/AddRemoveActions.h"

#include <string>

#include "actions/ActionList.h"
#include "actions/ActionRegistration.h"
#include "actions/DataRules.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "core/LocalVariables.h"
#include "core/StateHandler.h"
#include "core/Variables.h"
#include "core/ViriZeredoz.h"
#include "engine/Object.h"
#include "engine/Engine.h"
#include "engine/loader/Checker.h"
#include "engine/media/Camera.h"
#include "motion/Player.h"
#include "save/ConstantID.h"
#include "save/RememberTransform.h"
#include "save/SpawnIDs.h"
#include "scenes/SceneChanger.h"

namespace Kelv {

// An object without a RememberTransform does not count as multi-copy.
bool IsMultiCopyObject(const engine::GameObject& object) {
    const RememberTransform* remember = object.GetComponent<RememberTransform>();
    return remember && remember->IsMultiCopy();
}

// ---- Add or remove ----

ActionInstantiate::ActionInstantiate() {
    category = ActionCategory::Object;
    title = "Add or remove";
    description = "Adds a copy of a template to the scene, removes an object, or swaps one for another. For save "
                  "games to bring copies back, their templates must be among the game's resources.";
}

void ActionInstantiate::AssignParentList(ActionList* actionList) {
    // Cleared first, so an action used again does not keep the variables of an earlier scene. The
    // list's own scene is preferred, which matters when several scenes are loaded; the shared
    // lookup below is the fallback.
    localVariables.Reset();
    if (actionList) {
        if (const engine::Scene* scene = actionList->gameObject().scene()) {
            const auto found = engine::FindObjectsOfType<LocalVariables>(scene);
            if (!found.empty()) localVariables = found.front();
        }
    }
    if (!localVariables) localVariables = ViriZeredoz::localVariables();
}

void ActionInstantiate::AssignValues(ParameterList* parameters) {
    if (invAction == InvAction::Remove) {
        _gameObject = AssignFile(parameters, parameterID, constantID, gameObject.Get());
    } else {
        // The ID is held back as 0 because, for an Add or Replace, constantID may name a copy
        // already in the scene, while the thing to copy is the gameObject reference or a
        // parameter. AlreadyPresent is where constantID is used.
        _gameObject = AssignFile(parameters, parameterID, 0, gameObject.Get());
    }
    if (invAction == InvAction::Add) {
        relativeSceneObject = AssignFile(parameters, relativeSceneObjectParameterID, relativeSceneObjectID,
                                         relativeSceneObject.Get());
    } else if (invAction == InvAction::Replace) {
        replaceSceneObject = AssignFile(parameters, replaceParameterID, replaceConstantID, replaceSceneObject.Get());
    }
    relativeVector = AssignVector3(parameters, relativeVectorParameterID, relativeVector);
    // Dropped on each call, so a pointer from an earlier run cannot be used when the position no
    // longer comes from a variable.
    runtimeVariable = nullptr;
    if (positionRelativeTo != PositionRelativeTo::VectorVariable) return;
    switch (variableLocation) {
        case VariableLocation::Global: runtimeVariable = GlobalVariables::GetVariable(vectorVarID, true); break;
        case VariableLocation::Local:
            // A list stored as an asset belongs to no scene, so it has no local variables to
            // search.
            if (!isAssetFile && localVariables) runtimeVariable = localVariables->localVars.Find(vectorVarID);
            break;
        case VariableLocation::Component:
            if (Variables* v = AssignFile<Variables>(variablesConstantID, variables.Get()))
                runtimeVariable = v->GetVariable(vectorVarID);
            break;
    }
    // Done last, so that a parameter can take the place of the variable found above.
    runtimeVariable = AssignVariable(parameters, vectorVarParameterID, runtimeVariable);
}

// Needs _gameObject to be set, which Run checks. The first test catches a reference to a live
// scene object, the second an active object that carries constantID. Say a multi-copy object with
// ID 50 is active and its template is given: Add passes true and may make another, while Replace
// passes false and is refused. The exemption does not reach the first test, and inactive objects
// count as absent.
bool ActionInstantiate::AlreadyPresent(bool allowMultiCopy) const {
    const engine::GameObject* object = _gameObject.Get();
    if (!object->IsTemplate() && object->activeInHierarchy()) return true;
    const engine::GameObject* found = AssignFile(constantID, static_cast<engine::GameObject*>(nullptr));
    if (!found || found->IsTemplate() || !found->activeInHierarchy()) return false;
    return !(allowMultiCopy && IsMultiCopyObject(*found));
}

void ActionInstantiate::Place(const engine::GameObject& original, engine::Vector3& position,
                              engine::Quaternion& rotation) const {
    // The original's own pose is the starting point, and it is also the result when no reference
    // is found.
    position = original.transform().position();
    rotation = original.transform().rotation();
    const engine::GameObject* reference = nullptr;
    switch (positionRelativeTo) {
        case PositionRelativeTo::Nothing: return;
        case PositionRelativeTo::RelativeToActiveCamera:
            if (const engine::Camera* camera = engine::Camera::main()) reference = &camera->gameObject();
            break;
        case PositionRelativeTo::RelativeToPlayer:
            if (const Player* player = ViriZeredoz::player()) reference = &player->gameObject();
            break;
        case PositionRelativeTo::RelativeToSceneObject: reference = relativeSceneObject.Get(); break;
        case PositionRelativeTo::EnteredValue: position = position + relativeVector; return;
        case PositionRelativeTo::VectorVariable:
            if (runtimeVariable) position = position + runtimeVariable->vector3Val;
            return;
    }
    if (!reference) return;
    const engine::Transform& t = reference->transform();
    const engine::Vector3 p = position;
    // The original's position is read as an offset along the reference's axes, with z going
    // forward. With a reference at (10, 0, 5), forward (1, 0, 0) and right (0, 0, -1), an original
    // at (1, 0, 2) lands at (12, 0, 4).
    position = t.position() + t.forward() * p.z + t.right() * p.x + t.up() * p.y;
    // Euler angles are added, not composed: the template's own turn counts in the reference's axes.
    rotation = engine::Quaternion::Euler(rotation.eulerAngles() + t.eulerAngles());
}

engine::GameObject* ActionInstantiate::Copy(const engine::Vector3& position, const engine::Quaternion& rotation) {
    engine::InstantiateOptions options;
    options.position = position;
    options.rotation = rotation;
    options.name = engine::NamePolicy::TemplateName();
    engine::GameObject* copy = engine::Object::Instantiate(*_gameObject.Get(), options);
    lastCopy = copy;
    // Repeated for each spawn, since the new object did not exist at any earlier call.
    if (StateHandler* state = ViriZeredoz::stateHandler()) state->IgnoreNavMeshCollisions();
    return copy;
}

void ActionInstantiate::Add() {
    if (AlreadyPresent(true)) {
        KelvDebug::LogWarning(_gameObject->GetName() + " won't be instantiated, as it is already present in the scene.",
                              _gameObject.Get());
        return;
    }
    engine::Vector3 position;
    engine::Quaternion rotation;
    Place(*_gameObject.Get(), position, rotation);
    engine::GameObject* copy = Copy(position, rotation);
    if (!copy) return;
    // A multi-copy object takes its own ID here; without the call, each copy would keep the one it
    // got from its template.
    if (RememberTransform* remember = copy->GetComponent<RememberTransform>()) remember->OnSpawn();
}

void ActionInstantiate::Replace() {
    engine::GameObject* old = replaceSceneObject.Get();
    if (!old) {
        KelvDebug::LogWarning("Cannot perform swap because the object to remove was not found in the scene.");
        return;
    }
    // The newcomer takes over this pose as it is; positionRelativeTo plays no part in a swap.
    const engine::Vector3 position = old->transform().position();
    const engine::Quaternion rotation = old->transform().rotation();
    // Checked before the deletion is scheduled, so a refused swap leaves the old object in the
    // scene.
    if (AlreadyPresent(false)) {
        KelvDebug::Log(_gameObject->GetName() + " won't be instantiated, as it is already present in the scene.",
                       _gameObject.Get());
        return;
    }
    if (SceneChanger* changer = ViriZeredoz::sceneChanger()) changer->ScheduleForDeletion(old);
    Copy(position, rotation);
}

float ActionInstantiate::Run() {
    // An object that could not be resolved makes the action do nothing. The functions called below
    // rely on this check and use _gameObject without testing it.
    if (!_gameObject) return 0;
    switch (invAction) {
        case InvAction::Remove:
            if (SceneChanger* changer = ViriZeredoz::sceneChanger()) changer->ScheduleForDeletion(_gameObject.Get());
            break;
        case InvAction::Add: Add(); break;
        case InvAction::Replace: Replace(); break;
    }
    return 0;
}

void RegisterAddRemoveActions() {
    // The initialiser of a static local runs once, so calling this function again does not add the
    // reset hook twice.
    static const bool resetHook = [] {
        engine::Engine::AddResetHook(&SpawnIDs::Reset);
        return true;
    }();
    (void)resetHook;
    RegisterAction<ActionInstantiate>("ActionInstantiate")
        .Summary("Add or remove: puts a copy of a template into the scene, removes an object, or swaps them.")
        .Rule([](const ActionInstantiate& a, engine::loader::Checker& check) {
            // The constant ID of an Add names a copy that may not exist before it is added (it
            // carries its template's ID), so only the objects placed beside it are looked up.
            if (a.invAction == InvAction::Remove && a.parameterID < 0)
                DataRules::ConstantIDExists(check, "constantID", a.constantID);
            // A parameter index of 0 or more means the object is supplied at run time, so the
            // stored ID is not checked. At -1 the stored ID is what AssignValues looks up.
            if (a.invAction == InvAction::Replace && a.replaceParameterID < 0)
                DataRules::ConstantIDExists(check, "replaceConstantID", a.replaceConstantID);
            if (a.invAction == InvAction::Add &&
                a.positionRelativeTo == PositionRelativeTo::RelativeToSceneObject &&
                a.relativeSceneObjectParameterID < 0)
                DataRules::ConstantIDExists(check, "relativeSceneObjectID", a.relativeSceneObjectID);
            // Not limited to Add, because AssignValues looks the variable up whatever invAction
            // is.
            if (a.positionRelativeTo == PositionRelativeTo::VectorVariable && a.vectorVarParameterID < 0)
                DataRules::VariableExists(check, "vectorVarID", a.variableLocation, a.vectorVarID);
        });
}

}  // namespace Kelv
