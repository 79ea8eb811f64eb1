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
    if (parent->IsChildOf(t)) {
        KelvDebug::LogWarning("Cannot make " + parent->gameObject().GetName() + " the parent of " +
                                  object->GetName() + ": it is the object itself or lies below it",
                              object);
        return 0;
    }
    if (!t.SetParent(parent, true)) return 0;
    if (setPosition) t.SetLocalPosition(newPosition);
    if (setRotation) t.SetLocalRotation(engine::Quaternion::LookRotation(newRotation, engine::Vector3::up()));
    return 0;
}

void RegisterParentActions() {
    RegisterAction<ActionParent>("ActionParent")
        .Summary("Set parent: attaches an object to a new parent (optionally placing and turning it) or detaches it.")
        .Rule([](const ActionParent& a, engine::loader::Checker& check) {
            if (!a.isPlayer && a.obToAffectParameterID < 0) {
                DataRules::ConstantIDExists(check, "obToAffectID", a.obToAffectID);
                if (!a.obToAffect && a.obToAffectID == 0)
                    check.Problem("obToAffect", "expected the object to attach or detach");
            }
            if (a.parentAction == ParentAction::SetParent && a.parentTransformParameterID < 0) {
                DataRules::ConstantIDExists(check, "parentTransformID", a.parentTransformID);
                if (!a.parentTransform && a.parentTransformID == 0)
                    check.Problem("parentTransform", "expected the new parent");
                const engine::GameObject* object = a.obToAffect.Get();
                const engine::Transform* parent = a.parentTransform.Get();
                if (object && parent && parent->IsChildOf(object->transform()))
                    check.Problem("parentTransform", "the new parent is the object itself or lies below it");
            }
        });
}

}  // namespace Kelv
