/*
 * Writes and tests ActionList parameters in two stages: AssignValues locates them and settles the
 * values to use, then Run or End acts on them. Both actions describe the place to search in a
 * ParameterSource and pass it to FindParameter, which fills a ParameterHandle. Get turns that
 * handle back into a pointer at the moment of use, and null means the parameter is missing. The
 * parameter's type decides which field is read or written. For types compared by ID, End calls
 * LookUp before ConditionHolds, which needs its result.
 */
#include "actions/ParameterActions.h"

#include <cmath>

#include "actions/ActionListAsset.h"
#include "actions/ActionRegistration.h"
#include "actions/ConstantIDLookup.h"
#include "actions/DataRules.h"
#include "core/GVar.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "core/LocalVariables.h"
#include "core/Variables.h"
#include "inventory/InvItem.h"
#include "inventory/InventoryManager.h"
#include "menus/Document.h"
#include "core/ViriZeredoz.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/loader/Checker.h"

namespace Kelv {

// ---- finding parameters ----

ActionParameter* ParameterHandle::Get() const {
    // An ID below 0 names no parameter, so a default handle, or one filled with a compare ID left
    // at -1, reads as missing.
    if (id < 0) return nullptr;
    // FindParameter sets at most one of the three places, so this order is not a ranking of
    // sources.
    if (asset) return asset->GetParameter(id);
    if (ActionList* l = list.Get()) return ActionList::GetParameter(l->parameters, id);
    // The raw pointer is followed only while its list lives. If no list was known at lookup,
    // guarded is false and the caller must keep the parameters alive itself, since nothing here
    // can tell when they go.
    if (running && (!guarded || runningGuard)) return ActionList::GetParameter(*running, id);
    return nullptr;
}

void FindParameter(const ParameterSource& from, ParameterList* running, const engine::Ref<ActionList>& runningList,
                   int id, ParameterHandle& handle) {
    // The action's own list comes first and makes source, list and asset irrelevant. Clear matters
    // here: an asset or list left from an earlier lookup would be used by Get before running.
    if (from.own) {
        handle.Clear();
        handle.id = id;
        handle.running = running;
        handle.runningGuard = runningList;
        handle.guarded = static_cast<bool>(runningList);
        return;
    }
    // An asset source with no asset set falls through to the InScene test below, which returns
    // with the handle untouched.
    if (from.source == ActionListSource::AssetFile && from.asset) {
        handle.Clear();
        handle.asset = from.asset;
        handle.id = id;
        return;
    }
    if (from.source != ActionListSource::InScene || !from.list) return;
    ActionList* list = from.list;
    // A scene list can take its actions from an asset and still hold its own parameter values. The
    // asset's parameters are used only if the list shares its values and the asset has parameters
    // switched on. With syncParamValues off, setting parameter 3 changes this list's value and
    // leaves the asset's as it was.
    if (list->source == ActionListSource::AssetFile && list->assetFile) {
        handle.Clear();
        handle.id = id;
        if (list->syncParamValues && list->assetFile->useParameters) {
            handle.asset = list->assetFile;
        } else {
            handle.list = list;
        }
    } else if (list->useParameters) {
        // Reached only by a list with useParameters on; with it off the handle keeps its earlier
        // content.
        handle.Clear();
        handle.list = list;
        handle.id = id;
    }
}

namespace {

// Shared by both actions so that a scene list is resolved from its constant ID and direct
// reference in the same way.
ActionList* SceneList(int constantID, ActionList* field) {
    return Action::AssignFile<ActionList>(constantID, field);
}

std::string TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::SceneObject: return "SceneObject";
        case ParameterType::InventoryItem: return "InventoryItem";
        case ParameterType::GlobalVariable: return "GlobalVariable";
        case ParameterType::LocalVariable: return "LocalVariable";
        case ParameterType::String: return "String";
        case ParameterType::Float: return "Float";
        case ParameterType::Integer: return "Integer";
        case ParameterType::Boolean: return "Boolean";
        case ParameterType::AssetObject: return "AssetObject";
        case ParameterType::Vector3: return "Vector3";
        case ParameterType::Document: return "Document";
        case ParameterType::ComponentVariable: return "ComponentVariable";
    }
    // Reached only by a value outside the enum, such as one cast from a bad integer.
    return "Unknown";
}

// A condition outside the four known ones counts as not met.
bool CompareInts(int a, int b, IntCondition c) {
    switch (c) {
        case IntCondition::EqualTo: return a == b;
        case IntCondition::NotEqualTo: return a != b;
        case IntCondition::LessThan: return a < b;
        case IntCondition::MoreThan: return a > b;
    }
    return false;
}

// The tolerance applies to the two equality tests only; less-than and more-than compare the exact
// values.
bool CompareFloats(float a, float b, IntCondition c) {
    switch (c) {
        case IntCondition::EqualTo: return engine::Mathf::Approximately(a, b);
        case IntCondition::NotEqualTo: return !engine::Mathf::Approximately(a, b);
        case IntCondition::LessThan: return a < b;
        case IntCondition::MoreThan: return a > b;
    }
    return false;
}

// These types keep an ID in intValue, and End looks the compared ID up before testing it. Keep the
// list in step with the cases of LookUp: a type named here without a case there would get -1 and
// fail the comparison with an entered value.
bool ByIDType(ParameterType t) {
    return t == ParameterType::InventoryItem || t == ParameterType::GlobalVariable ||
           t == ParameterType::LocalVariable || t == ParameterType::Document ||
           t == ParameterType::ComponentVariable;
}

}  // namespace

// ---- Set parameter ----

ActionParamSet::ActionParamSet() {
    category = ActionCategory::ActionList;
    title = "Set parameter";
    description = "Sets the value of a parameter of an ActionList.";
}

void ActionParamSet::FillConstantID() {
    engine::GameObject* object = gameobjectValue.Get();
    // An ID that is already set is kept, even if the object carries a different one.
    if (!object || gameObjectConstantID != 0) return;
    gameObjectConstantID = ConstantIDLookup::Of(object);
    if (gameObjectConstantID == 0) {
        KelvDebug::LogWarning(object->GetName() +
                                  " must have a Constant ID component in order to be passed as a parameter to an asset "
                                  "file.",
                              object);
    }
}

// The target is located first because its type decides whether a constant ID is needed and which
// field TakeFromOwnParameter fills.
void ActionParamSet::AssignValues(ParameterList* parameters) {
    ParameterSource from;
    from.own = changeOwn;
    from.source = actionListSource;
    from.asset = actionListAsset;
    // In the other cases the list stays null, which FindParameter accepts because it does not read
    // it for them.
    if (!changeOwn && actionListSource == ActionListSource::InScene)
        from.list = SceneList(actionListConstantID, actionList.Get());
    FindParameter(from, parameters, runningList, parameterID, _parameter);
    if (setParamMethod == SetParamMethod::CopiedFromParameter)
        FindParameter(from, parameters, runningList, parameterToCopyID, _parameterToCopy);

    ActionParameter* target = _parameter.Get();
    if (target && target->parameterType == ParameterType::SceneObject) {
        // True when a scene object is about to be stored in an asset: either this action belongs
        // to an asset and changes its own list, or it sits in a scene and targets an asset. The
        // object then needs a constant ID to be found by.
        const bool toAsset = changeOwn ? isAssetFile
                                       : (actionListSource == ActionListSource::AssetFile && actionListAsset &&
                                          !isAssetFile);
        if (toAsset) FillConstantID();
    }
    // This follows FillConstantID so that a newly filled ID is used, and precedes
    // TakeFromOwnParameter, whose result for a scene object must replace this one.
    runtimeGameobjectValue = AssignFile(gameObjectConstantID, gameobjectValue.Get());
    // The other methods ignore ownParamID; random bounds, for example, are the ones entered on the
    // action.
    if (setParamMethod == SetParamMethod::EnteredHere && target) TakeFromOwnParameter(parameters, target->parameterType);
}

// Stores the value in the same field that Run later copies to the target. The type is the
// target's, not that of the parameter named by ownParamID.
void ActionParamSet::TakeFromOwnParameter(ParameterList* parameters, ParameterType type) {
    switch (type) {
        case ParameterType::SceneObject:
            runtimeGameobjectValue = AssignFile(parameters, ownParamID, gameObjectConstantID, gameobjectValue.Get());
            break;
        case ParameterType::InventoryItem: intValue = AssignInvItemID(parameters, ownParamID, intValue); break;
        case ParameterType::GlobalVariable:
        case ParameterType::LocalVariable: intValue = AssignVariableID(parameters, ownParamID, intValue); break;
        case ParameterType::String: stringValue = AssignString(parameters, ownParamID, stringValue); break;
        case ParameterType::Float: floatValue = AssignFloat(parameters, ownParamID, floatValue); break;
        case ParameterType::Integer: intValue = AssignInteger(parameters, ownParamID, intValue); break;
        case ParameterType::Boolean:
            // Booleans are held as integers, so the value is converted to BoolValue for the call
            // and back to 1 or 0 afterwards. Only 1 goes in as True; an intValue of 2 goes in as
            // False.
            intValue = AssignBoolean(parameters, ownParamID, intValue == 1 ? BoolValue::True : BoolValue::False) ==
                               BoolValue::True
                           ? 1
                           : 0;
            break;
        case ParameterType::AssetObject:
            assetObjectValue = AssignObject<engine::Asset>(parameters, ownParamID, assetObjectValue);
            break;
        case ParameterType::Vector3: vector3Value = AssignVector3(parameters, ownParamID, vector3Value); break;
        case ParameterType::Document: intValue = AssignDocumentID(parameters, ownParamID, intValue); break;
        // A component variable needs both the component and the variable ID. The component found
        // from the action's own fields is the default, and a parameter of the same type replaces
        // both parts together. A parameter of another type, or none, changes neither.
        case ParameterType::ComponentVariable: {
            runtimeVariables = AssignFile<Variables>(gameObjectConstantID, variables.Get());
            const ActionParameter* own = GetParameterWithID(parameters, ownParamID);
            if (own && own->parameterType == ParameterType::ComponentVariable) {
                runtimeVariables = own->variables.Get();
                intValue = own->intValue;
            }
            break;
        }
    }
}

float ActionParamSet::Run() {
    // The handle is resolved again here because the list that held the parameter may have gone
    // since AssignValues.
    ActionParameter* target = _parameter.Get();
    if (!target) {
        KelvDebug::LogWarning("Cannot set parameter value since it cannot be found!");
        return 0;
    }
    switch (setParamMethod) {
        case SetParamMethod::EnteredHere:
            switch (target->parameterType) {
                case ParameterType::SceneObject: {
                    // When no object was found the configured constant ID is stored beside the
                    // null reference, so a reader that goes by ID can still look for it.
                    engine::GameObject* object = runtimeGameobjectValue.Get();
                    target->gameObject = object;
                    // The ID of the object written, so that readers preferring IDs find the same one.
                    target->intValue = object ? ConstantIDLookup::Of(object) : gameObjectConstantID;
                    break;
                }
                case ParameterType::String: target->stringValue = stringValue; break;
                case ParameterType::Float: target->floatValue = floatValue; break;
                case ParameterType::AssetObject: target->objectValue = assetObjectValue; break;
                case ParameterType::Vector3: target->vector3Value = vector3Value; break;
                case ParameterType::ComponentVariable: target->SetValue(runtimeVariables.Get(), intValue); break;
                // Covers the types held in intValue: items, global and local variables, documents,
                // integers and booleans.
                default: target->intValue = intValue; break;
            }
            break;
        case SetParamMethod::CopiedFromGlobalVariable: {
            const GVar* var = GlobalVariables::GetVariable(globalVariableID, false);
            // An unknown variable leaves the parameter as it was, without a warning.
            if (!var) break;
            // The target's type picks the field to read; the variable's own type is not checked.
            // Types that do not appear here, such as scene objects and items, keep their value
            // silently.
            switch (target->parameterType) {
                case ParameterType::String:
                    target->SetValue(GlobalVariables::GetStringValue(globalVariableID, true, 0));
                    break;
                case ParameterType::Float: target->SetValue(var->floatVal); break;
                case ParameterType::Integer:
                case ParameterType::Boolean: target->SetValue(var->val); break;
                case ParameterType::Vector3: target->SetValue(var->vector3Val); break;
                default: break;
            }
            break;
        }
        case SetParamMethod::Random:
            switch (target->parameterType) {
                case ParameterType::Float:
                    // The random value is the fraction of the way between the bounds: with 2 and
                    // 6, a draw of 0.25 gives 3.
                    target->SetValue(
                        engine::Mathf::Lerp(floatValue, floatValueMax, engine::Random::Global().Value()));
                    break;
                case ParameterType::Integer:
                    // With 1 and 6 entered this acts like a die, and 6 can come up.
                    target->SetValue(engine::Random::Global().RangeInclusive(intValue, intValueMax));
                    break;
                case ParameterType::Boolean: target->SetValue(engine::Random::Global().Bool() ? 1 : 0); break;
                // Objects, text, vectors and IDs have no range to draw from, so the parameter
                // keeps its value.
                default:
                    KelvDebug::LogWarning("Parameters of type '" + TypeName(target->parameterType) +
                                          "' cannot be set randomly.");
            }
            break;
        case SetParamMethod::CopiedFromParameter:
            // The source was found by the same rules as the target, so both come from the same
            // list or asset.
            if (const ActionParameter* source = _parameterToCopy.Get()) {
                target->CopyValues(*source);
            } else {
                KelvDebug::LogWarning("Cannot copy parameter value since it cannot be found!");
            }
            break;
    }
    return 0;
}

// ---- Check parameter ----

ActionParamCheck::ActionParamCheck() {
    category = ActionCategory::ActionList;
    title = "Check parameter";
    description = "Queries an ActionList's parameter value.";
}

void ActionParamCheck::AssignValues(ParameterList* parameters) {
    // FindParameter can return without touching a handle, so both are emptied first. Otherwise a
    // check whose list has gone could test the parameter found on an earlier run.
    _parameter.Clear();
    _compareParameter.Clear();
    // Only LookUp fills this, and only for component variables.
    runtimeCompareVariables.Reset();
    ParameterSource from;
    from.own = checkOwn;
    from.source = actionListSource;
    from.asset = actionListAsset;
    if (!checkOwn && actionListSource == ActionListSource::InScene)
        from.list = SceneList(actionListConstantID, actionList.Get());
    FindParameter(from, parameters, runningList, parameterID, _parameter);
    FindParameter(from, parameters, runningList, compareParameterID, _compareParameter);
    // A parameter compared with itself would tell nothing, so the entered value is used instead.
    // If both are missing, clearing changes nothing.
    if (_compareParameter.Get() == _parameter.Get()) _compareParameter.Clear();
    runtimeCompareObject = AssignFile(compareObjectConstantID, compareObject.Get());
}

// Confirms that the compared ID still names something. If compareVariableID is 7 and no item 7
// exists, the result is -1 and the comparison with it fails, even if the parameter holds 7.
int ActionParamCheck::LookUp(const ActionParameter& parameter) {
    switch (parameter.parameterType) {
        case ParameterType::GlobalVariable: {
            const GVar* v = GlobalVariables::GetVariable(compareVariableID, true);
            return v ? v->id : -1;
        }
        case ParameterType::LocalVariable: {
            // Local variables belong to a scene, so an action in an asset does not look them up.
            if (isAssetFile) return -1;
            const LocalVariables* local = ViriZeredoz::localVariables();
            const GVar* v = local ? local->localVars.Find(compareVariableID) : nullptr;
            return v ? v->id : -1;
        }
        case ParameterType::ComponentVariable: {
            // The component is kept as well as the ID, because ConditionHolds compares both.
            // LookUp must therefore run before it.
            runtimeCompareVariables = AssignFile<Variables>(compareObjectConstantID, compareVariables.Get());
            Variables* vars = runtimeCompareVariables.Get();
            const GVar* v = vars ? vars->GetVariable(compareVariableID) : nullptr;
            return v ? v->id : -1;
        }
        case ParameterType::InventoryItem: {
            InventoryManager* inventory = ViriZeredoz::inventoryManager();
            const InvItem* item = inventory ? inventory->GetItem(compareVariableID) : nullptr;
            return item ? item->id : -1;
        }
        case ParameterType::Document: {
            InventoryManager* inventory = ViriZeredoz::inventoryManager();
            const Document* document = inventory ? inventory->GetDocument(compareVariableID) : nullptr;
            return document ? document->ID : -1;
        }
        default: return -1;
    }
}

ActionEnd ActionParamCheck::End(const std::vector<Action*>& actions) {
    const ActionParameter* parameter = _parameter.Get();
    // A missing parameter takes the stop ending and not the failed branch of the check.
    if (!parameter) return GenerateStopActionEnd();
    int lookedUp = -1;
    if (ByIDType(parameter->parameterType)) {
        if (compareVariableID == -1) return GenerateStopActionEnd();
        lookedUp = LookUp(*parameter);
    }
    return ProcessResult(ConditionHolds(lookedUp), actions);
}

bool ActionParamCheck::ConditionHolds(int lookedUpID) {
    const ActionParameter* p = _parameter.Get();
    if (!p) {
        KelvDebug::LogWarning("Cannot check state of variable since it cannot be found!");
        return false;
    }
    const ActionParameter* other = _compareParameter.Get();
    // A compare parameter of another type is ignored and the entered value is used. The vector
    // length test below is the exception.
    if (other && other->parameterType != p->parameterType) other = nullptr;
    switch (p->parameterType) {
        case ParameterType::SceneObject: {
            if (other) {
                runtimeCompareObject = other->gameObject.Get();
                compareObjectConstantID = other->intValue;
            }
            // Three ways to match, tried in turn: the same live object, the same nonzero constant
            // ID, or no object on either side. The second still matches when an object is not
            // loaded: a parameter with ID 42 and no object equals a compared ID of 42.
            const engine::GameObject* object = runtimeCompareObject.Get();
            if (object && object == p->gameObject.Get()) return true;
            if (compareObjectConstantID != 0 && compareObjectConstantID == p->intValue) return true;
            return !object && !p->gameObject;
        }
        case ParameterType::InventoryItem:
        case ParameterType::GlobalVariable:
        case ParameterType::LocalVariable:
        case ParameterType::Document:
            if (other) return other->intValue == p->intValue;
            // The lower bound keeps a failed lookup of -1 from matching a parameter that holds -1.
            return lookedUpID >= 0 && lookedUpID == p->intValue;
        case ParameterType::String: {
            // Tokens are replaced in the entered text only; a compare parameter's text is taken as
            // it stands.
            const std::string& against = other ? other->stringValue : VariableText::ConvertTokens(stringValue);
            const bool equal = p->stringValue == against;
            return boolCondition == BoolCondition::EqualTo ? equal : !equal;
        }
        case ParameterType::Float:
            return CompareFloats(p->floatValue, other ? other->floatValue : floatValue, intCondition);
        case ParameterType::Integer:
            return CompareInts(p->intValue, other ? other->intValue : intValue, intCondition);
        case ParameterType::Boolean: {
            const int against = other ? other->intValue : (boolValue == BoolValue::True ? 1 : 0);
            // The raw integers are compared, so a parameter holding 2 equals neither True (1) nor
            // False (0).
            const bool equal = p->intValue == against;
            return boolCondition == BoolCondition::EqualTo ? equal : !equal;
        }
        case ParameterType::AssetObject: {
            if (other) compareAssetObject = other->objectValue;
            // With no asset to compare, the check asks whether the parameter is empty too.
            if (compareAssetObject) return compareAssetObject == p->objectValue;
            return !p->objectValue;
        }
        case ParameterType::Vector3: {
            if (vectorCondition == VectorCondition::EqualTo) {
                const engine::Vector3 against = other ? other->vector3Value : vector3Value;
                // The limit is on the squared distance, so vectors count as equal when less than
                // about 0.00001 apart. A gap of 0.001 squares to 0.000001, far above it.
                return (p->vector3Value - against).sqrMagnitude() < 9.99999944e-11f;
            }
            // The handle is read again because `other` is null for a parameter that is not a
            // vector, while here a Float parameter supplies the limit. For example, (3, 4, 0) has
            // length 5 and passes a limit of 4 but not one of 5.
            const ActionParameter* floatParameter = _compareParameter.Get();
            const float limit = floatParameter && floatParameter->parameterType == ParameterType::Float
                                    ? floatParameter->floatValue
                                    : floatValue;
            return p->vector3Value.magnitude() > limit;
        }
        case ParameterType::ComponentVariable:
            // Two components can use the same variable ID, so the component must match as well.
            if (other) return other->intValue == p->intValue && other->variables.Get() == p->variables.Get();
            return lookedUpID >= 0 && lookedUpID == p->intValue && p->variables.Get() == runtimeCompareVariables.Get();
    }
    return false;
}

// ---- registration ----

void RegisterParameterActions() {
    using engine::loader::Checker;
    // The rules test a reference only where the chosen method or source uses it, so leftover
    // values in unused fields raise no problem.
    RegisterAction<ActionParamSet>("ActionParamSet")
        .Summary("Set parameter: writes a value into a parameter of this list, a scene list or a list asset.")
        .Rule([](const ActionParamSet& a, Checker& check) {
            if (a.parameterID < 0) check.Problem("parameterID", "expected the ID of the parameter to set");
            if (!a.changeOwn && a.actionListSource == ActionListSource::InScene)
                DataRules::ConstantIDExists(check, "actionListConstantID", a.actionListConstantID);
            if (a.setParamMethod == SetParamMethod::CopiedFromGlobalVariable)
                DataRules::VariableExists(check, "globalVariableID", VariableLocation::Global, a.globalVariableID);
            if (a.setParamMethod == SetParamMethod::CopiedFromParameter && a.parameterToCopyID < 0)
                check.Problem("parameterToCopyID", "expected the ID of the parameter to copy");
            // With ownParamID set, the object can come from a parameter at run time, so the
            // entered ID is not checked.
            if (a.ownParamID < 0) DataRules::ConstantIDExists(check, "gameObjectConstantID", a.gameObjectConstantID);
        });
    RegisterAction<ActionParamCheck>("ActionParamCheck")
        .Summary("Check parameter: compares a parameter with a value or another parameter.")
        .Rule([](const ActionParamCheck& a, Checker& check) {
            if (a.parameterID < 0) check.Problem("parameterID", "expected the ID of the parameter to test");
            if (!a.checkOwn && a.actionListSource == ActionListSource::InScene)
                DataRules::ConstantIDExists(check, "actionListConstantID", a.actionListConstantID);
            // Checked whatever the parameter's type is, since the type is not known from the
            // action's data alone.
            DataRules::ConstantIDExists(check, "compareObjectConstantID", a.compareObjectConstantID);
        });
}

}  // namespace Kelv
