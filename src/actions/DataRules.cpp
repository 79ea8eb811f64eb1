/*
 * Checks that references in design data name something that exists, and reports those that do not
 * under the field name given by the caller. The ID rules return at the first match and add a
 * problem only after a search that could be made has found nothing. How far they search depends on
 * the scope of the Checker, so they stay silent where the answer cannot be known.
 */
#include "actions/DataRules.h"

#include "core/LocalVariables.h"
#include "core/VariablesManager.h"
#include "engine/loader/Checker.h"
#include "save/ConstantID.h"

namespace Kelv {

void DataRules::ConstantIDExists(engine::loader::Checker& check, std::string_view field, int constantID) {
    if (constantID == 0) return;
    const bool inScene = check.InScene();
    if (!inScene && !check.GameWide()) return;  // one file checked alone: the scenes are unknown
    const auto holders = inScene ? check.Components<ConstantID>() : check.ComponentsInGame<ConstantID>();
    for (const ConstantID* c : holders) {
        if (c->constantID == constantID) return;
    }
    check.Problem(field, "no object " + std::string(inScene ? "of this scene" : "of the game") +
                             " has the constant ID " + std::to_string(constantID) +
                             " (expected the ID of a ConstantID or Remember component)");
}

void DataRules::VariableExists(engine::loader::Checker& check, std::string_view field, VariableLocation location,
                               int variableID) {
    // A location that is neither Global nor Local matches no branch and passes unchecked, as does
    // a local variable outside a scene.
    if (location == VariableLocation::Global) {
        const auto managers = check.Assets<VariablesManager>();
        // One manager holding the ID is enough, even if others lack it.
        for (const VariablesManager* m : managers) {
            if (m->vars.Find(variableID)) return;
        }
        if (managers.empty()) return;  // reported where the managers are required
        check.Problem(field, "no global variable has the ID " + std::to_string(variableID) +
                                 " (expected an ID of the VariablesManager's vars)");
    } else if (location == VariableLocation::Local && check.InScene()) {
        for (const LocalVariables* l : check.Components<LocalVariables>()) {
            if (l->localVars.Find(variableID)) return;
        }
        check.Problem(field, "no local variable of this scene has the ID " + std::to_string(variableID) +
                                 " (expected an ID of the scene's LocalVariables)");
    }
}

void DataRules::SceneExists(engine::loader::Checker& check, ChooseSceneBy by, int number, std::string_view numberField,
                            const std::string& name, std::string_view nameField) {
    const auto& scenes = check.Scenes();
    // Any choice other than Name is checked as a number.
    if (by == ChooseSceneBy::Name) {
        if (!check.HasScene(name)) {
            check.Problem(nameField,
                          "no scene \"" + name + "\" in the build list (expected one of game.json's scenes)");
        }
    } else if (number < 0 || static_cast<std::size_t>(number) >= scenes.size()) {
        // With 3 scenes, 0 to 2 pass and 3 is reported with the range 0..2. The size becomes an
        // int before 1 is taken off, because an unsigned 0 minus 1 would wrap to a huge number.
        check.Problem(numberField, "no scene number " + std::to_string(number) + " in the build list (expected 0.." +
                                       std::to_string(static_cast<int>(scenes.size()) - 1) + ")");
    }
}

}  // namespace Kelv
