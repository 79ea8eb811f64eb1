/*
 * Attaches a scene object to a parent or detaches it, in two stages: AssignValues resolves the
 * object and the parent, then Run changes the hierarchy and, once attached, sets the local
 * position and rotation. Run leaves the object as it is if either reference it needs is missing.
 */
#include "actions/ParentActions.h"

#include "actions/ActionRegistration.h"
#include "actions/DataRules.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/Transform.h"
#include "engine/loader/Checker.h"
#include "motion/Player.h"

namespace Kelv {

ActionParent::ActionParent() {
    category = ActionCategory::Object;
    title = "Set parent";
}

void ActionParent::AssignValues(ParameterList* parameters) {
    runtimeParentTransform =
        AssignFile(parameters, parentTransformParameterID, parentTransformID, parentTransform.Get());
    runtimeObToAffect = AssignFile(parameters, obToAffectParameterID, obToAffectID, obToAffect.Get());
    // The player replaces an object assigned above; if there is no player, that object stays in
    // use.
    if (isPlayer) {
        if (Player* player = ViriZeredoz::player()) runtimeObToAffect = &player->gameObject();
    }
}

float ActionParent::Run() {
    engine::GameObject* object = runtimeObToAffect.Get();
    if (!object) return 0;
    engine::Transform& t = object->transform();
    if (parentAction == ParentAction::ClearParent) {
        t.SetParent(nullptr, true);
        return 0;
    }
    engine::Transform* parent = runtimeParentTransform.Get();
    if (!parent) return 0;
    // Tested before attaching, because a parent below the object would close a loop.
    if (parent->IsChildOf(t)) {
        KelvDebug::LogWarning("Cannot make " + parent->gameObject().GetName() + " the parent of " +
                                  object->GetName() + ": it is the object itself or lies below it",
                              object);
        return 0;
    }
    // Placement comes after attaching because local values are measured from the new parent. If
    // attaching fails, the object is not moved.
    if (!t.SetParent(parent, true)) return 0;
    if (setPosition) t.SetLocalPosition(newPosition);
    // newRotation is a direction to face, not a set of angles: (1, 0, 0) faces along the parent's
    // x axis.
    if (setRotation) t.SetLocalRotation(engine::Quaternion::LookRotation(newRotation, engine::Vector3::up()));
    return 0;
}

void RegisterParentActions() {
    RegisterAction<ActionParent>("ActionParent")
        .Summary("Set parent: attaches an object to a new parent (optionally placing and turning it) or detaches it.")
        .Rule([](const ActionParent& a, engine::loader::Checker& check) {
            // The object may be a copy added at run time (named by its template's ID), so only
            // the parent is looked up.
            if (a.parentAction == ParentAction::SetParent && a.parentTransformParameterID < 0)
                DataRules::ConstantIDExists(check, "parentTransformID", a.parentTransformID);
        });
}

}  // namespace Kelv
