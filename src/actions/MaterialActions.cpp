/*
 * Swaps one entry in the material list of an object's sprite renderer. AssignValues settles which
 * object and which material are meant, and Run works from those results, so it has to be called
 * after it. The list is copied, changed and handed back through SetMaterials, not edited in place.
 * The registration adds a data rule that reports a bad target or position at design time.
 */
#include "actions/MaterialActions.h"

#include <string>
#include <vector>

#include "actions/ActionRegistration.h"
#include "actions/DataRules.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/loader/Checker.h"
#include "engine/media/SpriteRenderer.h"
#include "motion/Player.h"

namespace Kelv {

namespace {

// The object whose renderer draws the player: its own, else the first one below it.
engine::GameObject* PlayerDrawable() {
    Player* player = ViriZeredoz::player();
    if (!player) return nullptr;
    engine::GameObject& object = player->gameObject();
    if (object.GetComponent<engine::SpriteRenderer>()) return &object;
    auto* below = object.GetComponentInChildren<engine::SpriteRenderer>(true);
    return below ? &below->gameObject() : nullptr;
}

}  // namespace

ActionChangeMaterial::ActionChangeMaterial() {
    category = ActionCategory::Object;
    title = "Change material";
}

void ActionChangeMaterial::AssignValues(ParameterList* parameters) {
    if (isPlayer) {
        // Looked up again before each run, so a change of player is followed.
        runtimeObToAffect = PlayerDrawable();
    } else {
        runtimeObToAffect = AssignFile(parameters, parameterID, constantID, obToAffect.Get());
    }
    // The material overwrites its own field, while the object goes into runtimeObToAffect and
    // leaves obToAffect as designed.
    newMaterial = AssignObject<engine::Material>(parameters, newMaterialParameterID, newMaterial);
}

float ActionChangeMaterial::Run() {
    engine::GameObject* object = runtimeObToAffect.Get();
    if (!object || !newMaterial) return 0;
    auto* renderer = object->GetComponent<engine::SpriteRenderer>();
    if (!renderer) return 0;
    std::vector<engine::Material*> materials = renderer->materials;
    // With 2 materials, positions 0 and 1 pass, while -1 and 2 warn and leave the renderer alone.
    if (materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= materials.size()) {
        KelvDebug::LogWarning("Cannot change material " + std::to_string(materialIndex) + " of " + object->GetName() +
                                  ": its renderer has " + std::to_string(materials.size()) + " materials",
                              object);
        return 0;
    }
    materials[static_cast<std::size_t>(materialIndex)] = newMaterial;
    renderer->SetMaterials(std::move(materials));
    return 0;
}

void RegisterMaterialActions() {
    RegisterAction<ActionChangeMaterial>("ActionChangeMaterial")
        .Summary("Change material: puts a material at one position of an object's renderer's material list.")
        .Rule([](const ActionChangeMaterial& a, engine::loader::Checker& check) {
            if (a.isPlayer) return;
            // A constant ID matters only when no parameter supplies the object.
            if (a.parameterID < 0) DataRules::ConstantIDExists(check, "constantID", a.constantID);
            if (a.materialIndex < 0) check.Problem("materialIndex", "expected a position of 0 or more");
        });
}

}  // namespace Kelv
