/*
 * Resolves the object and the tag list for one run, then looks for the object's tag, wrapped in
 * semicolons, inside the list wrapped the same way. AssignValues has to come before
 * CheckCondition, which reads the resolved object and never objectToCheck.
 */
#include "actions/TagActions.h"

#include "actions/ActionRegistration.h"
#include "actions/DataRules.h"
#include "engine/loader/Checker.h"

namespace Kelv {

ActionTagCheck::ActionTagCheck() {
    category = ActionCategory::Object;
    title = "Check tag";
}

void ActionTagCheck::AssignValues(ParameterList* parameters) {
    runtimeObjectToCheck = AssignFile(parameters, objectToCheckParameterID, objectToCheckConstantID, objectToCheck.Get());
    tagsToCheck = AssignString(parameters, tagsToCheckParameterID, tagsToCheck);
}

bool ActionTagCheck::CheckCondition() {
    const engine::GameObject* object = runtimeObjectToCheck.Get();
    if (!object || tagsToCheck.empty()) return false;
    // Edits the member itself, so a second check adds nothing. A list of just ";" stays as it is
    // and matches no tag, since the searched text holds at least two semicolons.
    if (tagsToCheck.front() != ';') tagsToCheck.insert(tagsToCheck.begin(), ';');
    if (tagsToCheck.back() != ';') tagsToCheck.push_back(';');
    return tagsToCheck.find(";" + object->tag() + ";") != std::string::npos;
}

void RegisterTagActions() {
    RegisterAction<ActionTagCheck>("ActionTagCheck")
        .Summary("Check tag: whether an object's tag is one of a list separated by \";\".")
        .Rule([](const ActionTagCheck& a, engine::loader::Checker& check) {
            // A value that comes from a parameter is known only when the list runs, so both tests
            // cover entered values alone.
            if (a.objectToCheckParameterID < 0)
                DataRules::ConstantIDExists(check, "objectToCheckConstantID", a.objectToCheckConstantID);
            if (a.tagsToCheckParameterID < 0 && a.tagsToCheck.find_first_not_of(';') == std::string::npos)
                check.Problem("tagsToCheck", "expected at least one tag (tags are separated by \";\")");
        });
}

}  // namespace Kelv
