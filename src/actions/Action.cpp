/*
 * Supplies the default behaviour that actions build on: running, skipping, choosing what follows,
 * and replacing field values with parameter values. A parameter is looked up by ID and, in most
 * helpers, must also have the expected type; otherwise the action's own field is kept. Object
 * references go through one shared search that also tries constant IDs in the scene. Endings are
 * returned as ActionEnd values, which describe the next step without carrying it out.
 */
#include "actions/Action.h"

#include <algorithm>
#include <string>

#include "actions/ActionList.h"
#include "actions/ActionListAsset.h"
#include "actions/ActionsManager.h"
#include "actions/ConstantIDLookup.h"
#include "actions/Cutscene.h"
#include "actions/VariableActions.h"
#include "core/GVar.h"
#include "core/KelvDebug.h"
#include "core/Variables.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Kelv {

// There is no default case, so compilers that check switches over enums can point out a category
// added without a name. Custom and values outside the enum both end at the last return.
std::string_view ActionCategoryName(ActionCategory category) {
    switch (category) {
        case ActionCategory::ActionList: return "ActionList";
        case ActionCategory::Camera: return "Camera";
        case ActionCategory::Character: return "Character";
        case ActionCategory::Container: return "Container";
        case ActionCategory::Dialogue: return "Dialogue";
        case ActionCategory::Document: return "Document";
        case ActionCategory::Engine: return "Engine";
        case ActionCategory::Hotspot: return "Hotspot";
        case ActionCategory::Input: return "Input";
        case ActionCategory::Inventory: return "Inventory";
        case ActionCategory::Menu: return "Menu";
        case ActionCategory::Moveable: return "Moveable";
        case ActionCategory::Object: return "Object";
        case ActionCategory::Player: return "Player";
        case ActionCategory::Save: return "Save";
        case ActionCategory::Scene: return "Scene";
        case ActionCategory::Sound: return "Sound";
        case ActionCategory::ThirdParty: return "ThirdParty";
        case ActionCategory::Variable: return "Variable";
        case ActionCategory::Custom: break;
    }
    return "Custom";
}

// Pairs the two lists by position and ignores the surplus of the longer one. With from {A, B} and
// to {C}, A maps to C and B, having no partner, is returned unchanged.
Action* ActionMap::Map(Action* action) const {
    if (!action) return nullptr;
    const std::size_t n = std::min(from.size(), to.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (from[i] == action) return to[i];
    }
    return action;
}

// ---- the operations the runner calls ----

float Action::Run() { return 0; }

// Does the same work as a normal run but drops the returned value, so no further wait is
// requested.
void Action::Skip() { Run(); }

ActionEnd Action::End(const std::vector<Action*>& actions) {
    return GenerateActionEnd(endAction, linkedAsset, linkedCutscene, skipAction, skipActionActual, actions);
}

void Action::AssignParentList(ActionList* /*actionList*/) {}

// Ignores the parameters and passes on to the plain overload, so a caller can hand them over
// without knowing whether the action uses any.
void Action::AssignValues(ParameterList* /*parameters*/) { AssignValues(); }

void Action::AssignValues() {}

// Clears only the running flag; lastResult keeps its value.
void Action::Reset(ActionList* /*actionList*/) { isRunning = false; }

void Action::SetLastResult(const ActionEnd& actionEnd) { lastResult = actionEnd; }

// A skip target that is not in the map stays as it is, because Map returns unknown actions
// unchanged.
void Action::RemapActions(const ActionMap& map) { skipActionActual = map.Map(skipActionActual); }

// ---- endings ----

int Action::SkipIndex(int skip, const Action* target, const std::vector<Action*>& actions) {
    // The target pointer outranks the stored number, so a skip still lands correctly after actions
    // were reordered. A target at position 3 gives 3 even if skip is 1. If the target is null or
    // not in the list, skip is used, with -1 turned into 0.
    if (target) {
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (actions[i] == target) return static_cast<int>(i);
        }
    }
    return skip == -1 ? 0 : skip;
}

// Fills in only what the chosen result needs; for the other results the remaining members keep the
// defaults of ActionEnd.
ActionEnd Action::GenerateActionEnd(ResultAction result, ActionListAsset* asset, const engine::Ref<Cutscene>& cutscene,
                                    int skip, Action* target, const std::vector<Action*>& actions) const {
    ActionEnd end;
    end.resultAction = result;
    if (result == ResultAction::Skip) {
        end.skipAction = SkipIndex(skip, target, actions);
    } else if (result == ResultAction::RunCutscene) {
        // The asset is handed on only by actions that live in an asset file, whereas the cutscene
        // reference is copied in both cases.
        if (isAssetFile) end.linkedAsset = asset;
        end.linkedCutscene = cutscene;
    }
    return end;
}

ActionEnd Action::GenerateStopActionEnd() {
    ActionEnd end;
    end.resultAction = ResultAction::Stop;
    return end;
}

// ---- parameters ----

ActionParameter* Action::GetParameterWithID(ParameterList* parameters, int id) {
    // A negative ID means that no parameter is connected. The first match wins, and the returned
    // pointer leads into the caller's list, so it must not be kept across changes that move the
    // elements.
    if (!parameters || id < 0) return nullptr;
    for (ActionParameter& parameter : *parameters) {
        if (parameter.ID == id) return &parameter;
    }
    return nullptr;
}

namespace {
// Treats a parameter of another type like a missing one, which makes the callers below fall back
// to their field.
ActionParameter* Typed(ParameterList* parameters, int id, ParameterType type) {
    ActionParameter* parameter = Action::GetParameterWithID(parameters, id);
    return parameter && parameter->parameterType == type ? parameter : nullptr;
}
}  // namespace

std::string Action::AssignString(ParameterList* parameters, int id, const std::string& field) {
    ActionParameter* p = Typed(parameters, id, ParameterType::String);
    return p ? p->stringValue : field;
}

BoolValue Action::AssignBoolean(ParameterList* parameters, int id, BoolValue field) {
    ActionParameter* p = Typed(parameters, id, ParameterType::Boolean);
    if (!p) return field;
    // Only exactly 1 counts as true; 2 or -1 would give False.
    return p->intValue == 1 ? BoolValue::True : BoolValue::False;
}

int Action::AssignInteger(ParameterList* parameters, int id, int field) {
    ActionParameter* p = Typed(parameters, id, ParameterType::Integer);
    return p ? p->intValue : field;
}

float Action::AssignFloat(ParameterList* parameters, int id, float field) {
    ActionParameter* p = Typed(parameters, id, ParameterType::Float);
    return p ? p->floatValue : field;
}

engine::Vector3 Action::AssignVector3(ParameterList* parameters, int id, const engine::Vector3& field) {
    ActionParameter* p = Typed(parameters, id, ParameterType::Vector3);
    return p ? p->vector3Value : field;
}

int Action::AssignVariableID(ParameterList* parameters, int id, int field) {
    // Two types are accepted here, so the check is written out instead of using Typed. A component
    // variable does not qualify and leaves the field's ID in place.
    ActionParameter* p = GetParameterWithID(parameters, id);
    if (p && (p->parameterType == ParameterType::GlobalVariable || p->parameterType == ParameterType::LocalVariable)) {
        return p->intValue;
    }
    return field;
}

// Has no type check: once the ID is found, the result of GetVariable() replaces the field, even if
// it is null.
GVar* Action::AssignVariable(ParameterList* parameters, int id, GVar* field) {
    ActionParameter* p = GetParameterWithID(parameters, id);
    return p ? p->GetVariable() : field;
}

Variables* Action::AssignVariablesComponent(ParameterList* parameters, int id, Variables* field) {
    ActionParameter* p = Typed(parameters, id, ParameterType::ComponentVariable);
    // A matching parameter with an empty reference gives null, not the field.
    return p ? p->variables.Get() : field;
}

int Action::AssignInvItemID(ParameterList* parameters, int id, int field) {
    ActionParameter* p = Typed(parameters, id, ParameterType::InventoryItem);
    return p ? p->intValue : field;
}

int Action::AssignDocumentID(ParameterList* parameters, int id, int field) {
    ActionParameter* p = Typed(parameters, id, ParameterType::Document);
    return p ? p->intValue : field;
}

// Searches in the order parameter, constant ID, field. An existing parameter settles the matter:
// the constant ID is then not tried. fromField tells the caller that the field was the answer,
// which a null result alone could not show.
engine::GameObject* Action::ObjectForParameter(ParameterList* parameters, int id, int constantID,
                                               engine::GameObject* field, bool& fromField) {
    fromField = false;
    if (ActionParameter* p = GetParameterWithID(parameters, id)) {
        if (p->parameterType == ParameterType::ComponentVariable) {
            // Variables stand for the object that carries them. If the reference is empty, this is
            // the one parameter case that falls back to the field.
            if (Variables* variables = p->variables.Get()) return &variables->gameObject();
            fromField = true;
            return field;
        }
        // A nonzero number is tried as a constant ID first. If nothing in the lookup matches, the
        // direct object reference is returned, which may be null.
        if (p->intValue != 0) {
            if (engine::GameObject* found = ConstantIDLookup::Find(p->intValue)) return found;
        }
        return p->gameObject.Get();
    }
    if (constantID != 0) {
        if (engine::GameObject* found = ConstantIDLookup::Find(constantID)) return found;
    }
    fromField = true;
    return field;
}

engine::GameObject* Action::AssignFile(ParameterList* parameters, int id, int constantID, engine::GameObject* field) {
    bool fromField = false;
    return ObjectForParameter(parameters, id, constantID, field, fromField);
}

engine::GameObject* Action::AssignFile(int constantID, engine::GameObject* field) {
    // The ID -1 with a null list skips the parameter step, leaving the constant ID and then the
    // field.
    return AssignFile(nullptr, -1, constantID, field);
}

engine::Transform* Action::AssignFile(ParameterList* parameters, int id, int constantID, engine::Transform* field) {
    bool fromField = false;
    engine::GameObject* fieldObject = field ? &field->gameObject() : nullptr;
    engine::GameObject* object = ObjectForParameter(parameters, id, constantID, fieldObject, fromField);
    // Without the flag, a null object could mean an unset field or a parameter that names nothing.
    // In the second case the result is null even when the field is set.
    if (fromField) return field;
    return object ? &object->transform() : nullptr;
}

engine::Transform* Action::AssignFile(int constantID, engine::Transform* field) {
    return AssignFile(nullptr, -1, constantID, field);
}

void Action::WarnWrongKind(const engine::Asset& asset, std::string_view kind) {
    KelvDebug::LogWarning("Cannot convert " + asset.GetName() + " to type '" + std::string(kind) + "'");
}

void Action::WarnNoComponent(const engine::GameObject& object, std::string_view kind) {
    KelvDebug::LogWarning("No " + std::string(kind) + " component attached to " + object.GetName() + "!", &object);
}

// Keeps what follows the last dot: "A.B.Sound" gives "Sound", and a name without dots is returned
// whole.
std::string Action::KindName(const std::string& qualified) {
    const std::size_t dot = qualified.rfind('.');
    return dot == std::string::npos ? qualified : qualified.substr(dot + 1);
}

// ---- comments ----

void Action::PrintComment(ActionList* actionList) const {
    if (!showComment || comment.empty()) return;
    // Tokens in the comment are replaced using the list's parameters, or none when there is no
    // list.
    std::string text = VariableText::ConvertTokens(comment, VariableText::CurrentLanguage(), nullptr,
                                                   actionList ? actionList->ParametersForActions() : nullptr);
    if (actionList) {
        // Stays -1 in the printed text if this action is not in the list.
        int index = -1;
        const std::vector<Action*>& listActions = actionList->GetActions();
        for (std::size_t i = 0; i < listActions.size(); ++i) {
            if (listActions[i] == this) index = static_cast<int>(i);
        }
        // This plain label, such as "Sound: Play", is used only when there is no ActionsManager to
        // supply its own.
        std::string typeLabel = std::string(ActionCategoryName(category)) + ": " + title;
        if (ActionsManager* manager = ViriZeredoz::actionsManager()) typeLabel = manager->GetActionTypeLabel(*this);
        text += "\n(From Action '(" + std::to_string(index) + ") " + typeLabel + "' in ActionList '" +
                actionList->GetName() + "')";
    }
    KelvDebug::Log(text, actionList);
}

}  // namespace Kelv
