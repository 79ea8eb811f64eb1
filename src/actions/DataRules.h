#pragma once
// Checks of meaning that several action classes' rules share (see engine/loader/Checker.h):
// the IDs and names an action stores must name something, or the action does nothing at run
// time with no word said. Each reports at the action's own field.
//
// "The scene concerned" is the scene file being checked; a list in an asset or a template may
// run in any scene, so its constant IDs are looked for in every scene and template of the game,
// and its local variables are not checked at all.

#include <string>
#include <string_view>

#include "core/ChooseSceneBy.h"
#include "core/GVar.h"

namespace engine::loader {
class Checker;
}

namespace Kelv {

class DataRules {
public:
    // A constant ID other than 0 is carried by an object's ConstantID (or Remember...) component.
    static void ConstantIDExists(engine::loader::Checker& check, std::string_view field, int constantID);
    // The variable exists: a global one in the game's VariablesManager, a local one in the
    // scene's LocalVariables. Variables of a component are not looked at.
    static void VariableExists(engine::loader::Checker& check, std::string_view field, VariableLocation location,
                               int variableID);
    // The scene named by number or by name is in the build list.
    static void SceneExists(engine::loader::Checker& check, ChooseSceneBy by, int number, std::string_view numberField,
                            const std::string& name, std::string_view nameField);
};

}  // namespace Kelv
