/*
 * Carries out actions on scene objects, action lists and containers, and offers them to design
 * data. AssignValues resolves the target from a parameter, a constant ID or the designed
 * reference, so it has to come before Run, Skip or CheckCondition; an empty target makes them do
 * nothing or answer false. Starting a list is the only action here that spans several Run calls:
 * the first starts the list and sets isRunning, later ones poll until it has finished. Values for
 * that list pass from the caller into localParameters, are lined up with the receiver by parameter
 * ID, and are then written position by position.
 */
#include "actions/ObjectActions.h"

#include <algorithm>
#include <optional>

#include "actions/ActionListAsset.h"
#include "actions/ActionListAssetManager.h"
#include "actions/ActionListManager.h"
#include "actions/ActionRegistration.h"
#include "actions/ConstantIDLookup.h"
#include "actions/Cutscene.h"
#include "actions/DataRules.h"
#include "actions/RuntimeActionList.h"
#include "actions/VariableActions.h"
#include "camera/LimitVisibility.h"
#include "core/DodEduz.h"
#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/media/Graphic.h"
#include "engine/media/SpriteRenderer.h"
#include "input/PlayerInput.h"
#include "inventory/Container.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryMenus.h"
#include "inventory/InventoryRules.h"
#include "inventory/RuntimeInventory.h"
#include "motion/Player.h"

namespace Kelv {

namespace {

// An object whose visibility follows the camera is hidden by locking its limiter off; shown, the
// limiter decides again by the camera. The drawing is left to it.
void LockVisibility(LimitVisibility& limit, bool lockedOff) { limit.isLockedOff = lockedOff; }

// Reaches all drawables of one object, where FirstDrawable yields a single one. On an object with
// two sprite renderers and a graphic, the visibility action flips just the first renderer without
// affectChildren, and all three with it.
void SetDrawablesEnabled(engine::GameObject& object, bool enabled) {
    for (engine::SpriteRenderer* r : object.GetComponents<engine::SpriteRenderer>()) r->SetEnabled(enabled);
    for (engine::Graphic* g : object.GetComponents<engine::Graphic>()) g->SetEnabled(enabled);
}

// The object's first drawable, if any.
engine::Component* FirstDrawable(engine::GameObject& object) {
    // A sprite renderer wins over a graphic when the object has both.
    if (auto* r = object.GetComponent<engine::SpriteRenderer>()) return r;
    return object.GetComponent<engine::Graphic>();
}

}  // namespace

// ---- Send message ----

ActionSendMessage::ActionSendMessage() {
    category = ActionCategory::Object;
    title = "Send message";
}

void ActionSendMessage::AssignValues(ParameterList* parameters) {
    if (isPlayer) {
        if (Player* player = ViriZeredoz::player()) runtimeLinkedObject = &player->gameObject();
    } else {
        // The result goes into the runtime handle, so linkedObject keeps the designed target for
        // later runs.
        runtimeLinkedObject = AssignFile(parameters, parameterID, constantID, linkedObject.Get());
    }
    customMessage = AssignString(parameters, customMessageParameterID, customMessage);
    customValue = AssignInteger(parameters, customValueParameterID, customValue);
}

std::string ActionSendMessage::MessageName() const {
    switch (messageToSend) {
        case MessageToSend::TurnOn: return "TurnOn";
        case MessageToSend::TurnOff: return "TurnOff";
        case MessageToSend::Interact: return "Interact";
        case MessageToSend::Kill: return "Kill";
        case MessageToSend::Custom: return customMessage;
    }
    // Reached only when messageToSend holds a number outside the enumerators, which an int-based
    // enum can do; such a value is treated like Custom for the name.
    return customMessage;
}

float ActionSendMessage::Run() {
    engine::GameObject* target = runtimeLinkedObject.Get();
    if (!target) return 0;
    // Stays empty unless a Custom message asks for a value: TurnOn with sendValue set and
    // customValue 5 is still sent without an argument.
    std::optional<int> argument;
    if (messageToSend == MessageToSend::Custom && sendValue) argument = customValue;
    const std::string name = MessageName();
    if (affectChildren) {
        target->BroadcastMessage(name, argument, engine::SendMessageOptions::DontRequireReceiver);
    } else {
        target->SendMessage(name, argument, engine::SendMessageOptions::RequireReceiver);
    }
    return 0;
}

// Skipping has the same effect as running, so the target still gets its message when the list is
// skipped; ignoreWhenSkipping is the way to hold it back.
void ActionSendMessage::Skip() {
    if (!ignoreWhenSkipping) Run();
}

ActionEnd ActionSendMessage::End(const std::vector<Action*>& actions) {
    if (engine::GameObject* target = runtimeLinkedObject.Get(); target && messageToSend == MessageToSend::Interact) {
        // Only a cutscene without a delay takes this path. With a triggerTime of 2, for instance,
        // the action ends as the base class decides, just as it does for other messages and for an
        // empty target.
        if (Cutscene* cutscene = target->GetComponent<Cutscene>(); cutscene && cutscene->triggerTime <= 0) {
            ActionEnd end;
            end.resultAction = ResultAction::RunCutscene;
            return end;
        }
    }
    return Action::End(actions);
}

// ---- Visibility ----

ActionVisible::ActionVisible() {
    category = ActionCategory::Object;
    title = "Visibility";
}

void ActionVisible::AssignValues(ParameterList* parameters) {
    runtimeObToAffect = AssignFile(parameters, parameterID, constantID, obToAffect.Get());
}

float ActionVisible::Run() {
    engine::GameObject* target = runtimeObToAffect.Get();
    if (!target) return 0;
    // Any value other than Visible hides, so the two states need no further check.
    const bool visible = visState == VisState::Visible;
    if (LimitVisibility* limit = target->GetComponent<LimitVisibility>()) {
        LockVisibility(*limit, !visible);
    } else if (engine::Component* drawable = FirstDrawable(*target)) {
        drawable->SetEnabled(visible);
    }
    if (affectChildren) {
        // Switched-off objects are passed over; the target's own drawables count too.
        for (engine::GameObject* object : target->GetDescendants(false, true)) SetDrawablesEnabled(*object, visible);
    }
    return 0;
}

// ---- Check presence ----

ActionObjectCheck::ActionObjectCheck() {
    category = ActionCategory::Object;
    title = "Check presence";
}

void ActionObjectCheck::AssignValues(ParameterList* parameters) {
    runtimeObject = AssignFile(parameters, parameterID, constantID, gameObject.Get());
}

bool ActionObjectCheck::CheckCondition() {
    // The handle is weak, so an object destroyed since AssignValues reads as null here and counts
    // as absent.
    const engine::GameObject* object = runtimeObject.Get();
    return object && !object->IsTemplate() && object->activeInHierarchy();
}

// ---- parameter hand-over ----

SetParametersBase::GUIData::GUIData(const ParameterList& from, const std::vector<int>& ids) : parameterIDs(ids) {
    fromParameters.reserve(from.size());
    for (const ActionParameter& p : from) fromParameters.emplace_back(p, true);
}

SetParametersBase::GUIData SetParametersBase::SyncLists(const ParameterList& externalParameters,
                                                        const GUIData& guiData) {
    // Works on a copy, because each matched entry is taken out and duplicates are thus used up one
    // at a time. Example: external IDs 2, 5 against entries 5, 2, 2 with mappings 7, 8. ID 2
    // matches at position 1 and takes mapping 8; ID 5 then matches at position 0 and takes 7. The
    // result is 2, 5 with 8, 7, and the last entry 2 is dropped.
    GUIData work(guiData.fromParameters, guiData.parameterIDs);
    GUIData result;
    for (const ActionParameter& external : externalParameters) {
        auto match = std::find_if(work.fromParameters.begin(), work.fromParameters.end(),
                                  [&](const ActionParameter& p) { return p.ID == external.ID; });
        if (match == work.fromParameters.end()) {
            result.fromParameters.emplace_back(external.ID);
            result.parameterIDs.push_back(-1);
            continue;
        }
        // The position is taken before the erase below, which invalidates the iterator; the
        // mapping has to be looked up and removed at this same position.
        const auto at = static_cast<std::size_t>(match - work.fromParameters.begin());
        result.fromParameters.emplace_back(*match, true);
        // parameterIDs may be shorter than the parameter list; an entry beyond its end counts as
        // unmapped.
        result.parameterIDs.push_back(at < work.parameterIDs.size() ? work.parameterIDs[at] : -1);
        work.fromParameters.erase(match);
        // Removing the mapping together with its entry keeps the two lists in step. Otherwise the
        // entries behind it would pick up their neighbour's mapping.
        if (at < work.parameterIDs.size())
            work.parameterIDs.erase(work.parameterIDs.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return GUIData(result.fromParameters, result.parameterIDs);
}

void SetParametersBase::BulkAssignParameterValues(ParameterList& externalParameters,
                                                  const ParameterList& fromParameters, bool sendingToAsset,
                                                  bool isAssetFile) {
    // Pairs entries purely by position, so the lists must already be in the same order;
    // SendParameters syncs them first. With four external parameters and three entries, the fourth
    // keeps the value it had.
    const std::size_t count = std::min(externalParameters.size(), fromParameters.size());
    for (std::size_t i = 0; i < count; ++i) {
        ActionParameter& external = externalParameters[i];
        const ActionParameter& from = fromParameters[i];
        // The receiving parameter's type picks the field to read, and the entry's own type is not
        // compared. A Float parameter takes floatValue whatever kind of entry stands at its
        // position.
        switch (external.parameterType) {
            // Tokens are converted at the hand-over, so the receiver stores the finished text and
            // not the source string.
            case ParameterType::String: external.SetValue(VariableText::ConvertTokens(from.stringValue)); break;
            case ParameterType::Float: external.SetValue(from.floatValue); break;
            case ParameterType::AssetObject: external.SetValue(from.objectValue); break;
            case ParameterType::Vector3: external.SetValue(from.vector3Value); break;
            case ParameterType::ComponentVariable: external.SetValue(from.variables.Get(), from.intValue); break;
            case ParameterType::SceneObject: {
                engine::GameObject* o = from.gameObject.Get();
                auto withConstantID = [&] {
                    int id = ConstantIDLookup::Of(o);
                    // A missing ID only causes a warning: the object is still handed over, with ID
                    // 0.
                    if (id == 0) KelvDebug::LogWarning(o->GetName() + " requires a ConstantID script component!", o);
                    external.SetValue(o, id);
                };
                if (!o) {
                    // With no object to pass on, the stored integer is all that travels.
                    external.SetValue(from.intValue);
                } else if (!sendingToAsset) {
                    // A scene list receives the plain reference; the constant ID is added only on
                    // the way to an asset.
                    external.SetValue(o);
                } else if (!isAssetFile) {
                    withConstantID();
                } else if (from.gameObjectParameterReferences == 0) {
                    // When the sending action itself belongs to an asset, the entry's setting
                    // decides: 0 sends the object alone, 1 sends it with its constant ID, and any
                    // other number leaves the external parameter as it was.
                    external.SetValue(o);
                } else if (from.gameObjectParameterReferences == 1) {
                    withConstantID();
                }
                break;
            }
            // These kinds all keep their value in the one integer field, so they share a branch.
            case ParameterType::InventoryItem:
            case ParameterType::GlobalVariable:
            case ParameterType::LocalVariable:
            case ParameterType::Integer:
            case ParameterType::Boolean:
            case ParameterType::Document: external.SetValue(from.intValue); break;
        }
    }
}

// ---- Run ----

ActionRunActionList::ActionRunActionList() {
    category = ActionCategory::ActionList;
    title = "Run";
}

void ActionRunActionList::AssignValues(ParameterList* parameters) {
    if (listSource == ListSource::InScene) {
        actionList = AssignFile<ActionList>(parameters, parameterID, constantID, actionList.Get());
        jumpToAction = AssignInteger(parameters, jumpToActionParameterID, jumpToAction);
    } else if (listSource == ListSource::AssetFile) {
        invActionList = AssignObject<ActionListAsset>(parameters, assetParameterID, invActionList);
    }
    if (!parameters || parameters->empty()) return;
    // Puts the caller's values into the local entries, from where SendParameters passes them on at
    // the start. With parameterIDs of -1 and 4, the first entry keeps its own value and the second
    // takes that of the caller's parameter 4. An ID the caller lacks also leaves the entry
    // unchanged.
    for (std::size_t i = 0; i < localParameters.size() && i < parameterIDs.size(); ++i) {
        if (parameterIDs[i] < 0) continue;
        if (const ActionParameter* from = GetParameterWithID(parameters, parameterIDs[i])) {
            localParameters[i].CopyValues(*from);
        }
    }
}

void ActionRunActionList::Upgrade() {
    // runInParallel doubles as the mark of converted data, so repeated calls change nothing.
    if (runInParallel) return;
    numSockets = 1;
    runInParallel = true;
    endAction = ResultAction::Stop;
}

// Tells whether a list holds this very action, by pointer. Run and Skip use it to refuse the list
// they are part of, which would otherwise be ended and started again from within itself.
bool ActionRunActionList::Contains(const std::vector<Action*>& actions) const {
    return std::find(actions.begin(), actions.end(), this) != actions.end();
}

int ActionRunActionList::GetSkipIndex(const std::vector<Action*>& actions) const {
    if (jumpToActionActual) {
        auto it = std::find(actions.begin(), actions.end(), jumpToActionActual);
        // A target in third place gives 2. One that is absent or in first place falls through to
        // jumpToAction.
        if (it != actions.end() && it != actions.begin()) return static_cast<int>(it - actions.begin());
    }
    return jumpToAction;
}

void ActionRunActionList::SendToSceneList(ActionList& list) {
    if (list.source == ActionListSource::AssetFile) {
        ActionListAsset* asset = list.assetFile;
        // A scene list that takes its actions from an asset has two possible receivers: with
        // syncParamValues the asset's own parameters are written, and so treated as an asset's;
        // otherwise the list's own set is filled and the asset stays untouched.
        if (asset && asset->useParameters) {
            if (list.syncParamValues) {
                SendParameters(asset->parameters, true);
            } else {
                SendParameters(list.parameters, false);
            }
        }
    } else if (list.useParameters) {
        SendParameters(list.parameters, false);
    }
}

float ActionRunActionList::Run() {
    // First phase: start the target. Every call made while isRunning is set goes to the polling
    // below instead.
    if (!isRunning) {
        // Has to precede the return at the end of this branch, which reads runInParallel. Once
        // converted, willWait alone decides whether the action stays.
        Upgrade();
        isRunning = true;
        // Drops the copy made by an earlier start, so that a start which launches nothing cannot
        // leave the polling below waiting on an old run.
        runtimeActionList.Reset();
        if (listSource == ListSource::InScene) {
            if (ActionList* list = actionList.Get(); list && !Contains(list->GetActions())) {
                // The order matters: a run still in progress is ended before new parameter values
                // are written, and the values are in place before the list starts.
                if (ActionListManager* manager = ViriZeredoz::actionListManager()) manager->EndList(list);
                SendToSceneList(*list);
                list->Interact(runFromStart ? 0 : GetSkipIndex(list->GetActions()), !isSkippable);
            }
        } else if (listSource == ListSource::AssetFile) {
            if (ActionListAsset* asset = invActionList; asset && !Contains(asset->GetActions())) {
                // An asset limited to one instance has its current run ended first; one that
                // allows several keeps the earlier copies running beside the new one.
                if (!asset->canRunMultipleInstances) {
                    if (ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager()) {
                        assets->EndAssetList(asset, nullptr, false);
                    }
                }
                // The values are written into the asset itself, so they must be there before the
                // run is started from it.
                if (asset->useParameters) SendParameters(asset->parameters, true);
                runtimeActionList = DodEduz::RunActionListAssetFromIndex(
                    asset, runFromStart ? 0 : GetSkipIndex(asset->GetActions()), !isSkippable);
            }
        }
        return !runInParallel || willWait ? defaultPauseTime : 0;
    }

    // Second phase: each call asks whether the target still runs and returns defaultPauseTime
    // while it does. A missing manager or a target that is gone counts as finished, so the wait
    // cannot hang on it.
    ActionListManager* manager = ViriZeredoz::actionListManager();
    if (listSource == ListSource::InScene && actionList) {
        if (manager && manager->IsListRunning(actionList.Get())) return defaultPauseTime;
    } else if (listSource == ListSource::AssetFile && invActionList) {
        if (invActionList->canRunMultipleInstances) {
            // Several copies of the asset may be running, so the wait follows only the copy this
            // action started. An asset limited to one instance can be asked for as a whole.
            if (RuntimeActionList* copy = runtimeActionList.Get(); copy && manager && manager->IsListRunning(copy)) {
                return defaultPauseTime;
            }
        } else if (ActionListAssetManager* assets = ViriZeredoz::actionListAssetManager();
                   assets && assets->IsListRunning(invActionList)) {
            return defaultPauseTime;
        }
    }
    // Lets the next Run start the target afresh rather than poll for it.
    isRunning = false;
    return 0;
}

// Applies the same self-check and parameter hand-over as Run, but has the target skip to its end.
// Nothing is polled and isRunning is left alone.
void ActionRunActionList::Skip() {
    if (listSource == ListSource::InScene) {
        ActionList* list = actionList.Get();
        if (!list || Contains(list->GetActions())) return;
        SendToSceneList(*list);
        if (runFromStart) {
            list->Skip();
        } else {
            list->Skip(GetSkipIndex(list->GetActions()));
        }
    } else if (listSource == ListSource::AssetFile) {
        ActionListAsset* asset = invActionList;
        if (!asset || Contains(asset->GetActions())) return;
        if (asset->useParameters) SendParameters(asset->parameters, true);
        if (runFromStart) {
            DodEduz::SkipActionListAsset(asset);
        } else {
            DodEduz::SkipActionListAsset(asset, GetSkipIndex(asset->GetActions()), nullptr);
        }
    }
}

void ActionRunActionList::RemapActions(const ActionMap& map) {
    Action::RemapActions(map);
    // The base class remaps its own links; this pointer belongs to this class. Left alone, it
    // would still refer to an action of the source list, and GetSkipIndex would not find it among
    // the copied actions.
    jumpToActionActual = map.Map(jumpToActionActual);
}

void ActionRunActionList::SendParameters(ParameterList& externalParameters, bool sendingToAsset) {
    // With setParameters off, the target list runs with the values it already has.
    if (!setParameters) return;
    // Must come first: the assignment below goes by position, and only the sync gives
    // localParameters the receiver's order and length.
    SyncLists(externalParameters);
    SetParametersBase::BulkAssignParameterValues(externalParameters, localParameters, sendingToAsset, isAssetFile);
}

void ActionRunActionList::SyncLists(const ParameterList& externalParameters) {
    // Done once per action, before any matching by ID: entries take over the receiver's IDs by
    // position. Local IDs 0, 1 against external 4, 7 become 4, 7 and keep their values; unchanged,
    // they would match nothing and be replaced by new parameters. A difference in length brings a
    // warning, and the positions both lists share are still converted.
    if (!hasUpgradedAgain) {
        if (!localParameters.empty() && localParameters.size() != externalParameters.size()) {
            KelvDebug::LogWarning(
                "Parameter mismatch detected - please check the 'ActionList: Run' Action for its parameter values.");
        }
        for (std::size_t i = 0; i < localParameters.size() && i < externalParameters.size(); ++i) {
            localParameters[i].ID = externalParameters[i].ID;
        }
        hasUpgradedAgain = true;
    }
    SetParametersBase::GUIData synced =
        SetParametersBase::SyncLists(externalParameters, SetParametersBase::GUIData(localParameters, parameterIDs));
    // Both lists are replaced together, since a mapping belongs to the entry at the same position.
    localParameters = std::move(synced.fromParameters);
    parameterIDs = std::move(synced.parameterIDs);
}

// ---- Add or remove (containers) ----

ActionContainerSet::ActionContainerSet() {
    category = ActionCategory::Container;
    title = "Add or remove";
    description = "Adds or removes Inventory items from a Container.";
}

void ActionContainerSet::AssignValues(ParameterList* parameters) {
    invID = AssignInvItemID(parameters, invParameterID, invID);
    amount = AssignInteger(parameters, amountParameterID, amount);
    if (useActive) {
        const PlayerInput* input = ViriZeredoz::playerInput();
        // The active container is picked here and not in Run. Without player input the handle is
        // emptied, so no container from an earlier run is used.
        runtimeContainer = input ? input->activeContainer : engine::Ref<Container>();
    } else {
        runtimeContainer = AssignFile<Container>(parameters, parameterID, constantID, container.Get());
    }
}

float ActionContainerSet::Run() {
    Container* target = runtimeContainer.Get();
    if (!target) return 0;
    // Without setAmount exactly one item is meant, even if AssignValues has just read another
    // amount from a parameter.
    if (!setAmount) amount = 1;
    RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    switch (containerAction) {
        case ContainerAction::Add: target->Add(invID, amount); break;
        case ContainerAction::Remove:
            if (transferToPlayer && inventory) inventory->Add(invID, amount, false, -1, false);
            target->Remove(invID, amount);
            break;
        case ContainerAction::RemoveAll:
            if (transferToPlayer) {
                TransferAll(*target);
            } else {
                target->RemoveAll();
            }
            break;
    }
    return 0;
}

void ActionContainerSet::TransferAll(Container& from) {
    RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    const InventoryManager* manager = ViriZeredoz::inventoryManager();
    // If either service is missing, nothing moves and the container keeps its contents.
    if (!inventory || !manager) return;
    // Each pass moves one entry, so the walk ends; an entry that cannot move is passed over.
    for (;;) {
        // Searches from the start on each pass, because the erase invalidates iterators and each
        // transfer can change what the player carries. Of two entries for the same single-carry
        // item, the first moves; once it is carried, the second no longer qualifies and stays.
        const auto movable = std::find_if(from.items.begin(), from.items.end(), [&](const ContainerItem& entry) {
            const InvItem* item = manager->GetItem(entry.linkedID);
            return item && (item->canCarryMultiple || !inventory->IsCarryingItem(entry.linkedID));
        });
        if (movable == from.items.end()) break;
        // A copy is needed, as the erase on the next line destroys the entry while its ID and
        // count are still to be passed on.
        const ContainerItem entry = *movable;
        from.items.erase(movable);
        inventory->Add(entry.linkedID, entry.count, false, -1, false);
    }
    // Done once after the whole walk, not for each entry moved.
    InventoryMenus::ResetInventoryBoxes();
}

void RegisterObjectActions() {
    using engine::loader::Checker;
    RegisterAction<ActionSendMessage>("ActionSendMessage")
        .Summary("Sends a message (turn on or off, interact, kill, or a named method) to an object.");
    RegisterAction<ActionVisible>("ActionVisible")
        .Summary("Shows or hides an object's drawables, optionally with its children.")
        .Rule([](const ActionVisible& a, Checker& check) {
            // The constant ID is checked only if no parameter supplies the target, since a
            // parameter's value is not known from the action's data.
            if (a.parameterID < 0) DataRules::ConstantIDExists(check, "constantID", a.constantID);
        });
    RegisterAction<ActionObjectCheck>("ActionObjectCheck")
        .Summary("Continues by whether an object is present and active in the scene.")
        .Rule([](const ActionObjectCheck& a, Checker& check) {
            if (a.parameterID < 0) DataRules::ConstantIDExists(check, "constantID", a.constantID);
        });
    RegisterAction<ActionRunActionList>("ActionRunActionList")
        .Summary("Runs another action list of the scene or an action-list asset, optionally waiting for it.");
    RegisterAction<ActionContainerSet>("ActionContainerSet")
        .Summary("Adds items to a container, takes them out (optionally to the player) or empties it.")
        .Rule([](const ActionContainerSet& a, Checker& check) {
            // With useActive the container comes from the player input, so its constant ID is not
            // used and needs no check.
            if (!a.useActive && a.parameterID < 0) DataRules::ConstantIDExists(check, "constantID", a.constantID);
            // RemoveAll never reads invID, so a leftover item ID is accepted there.
            if (a.invParameterID < 0 && a.containerAction != ContainerAction::RemoveAll)
                InventoryRules::ItemExists(check, "invID", a.invID);
        });
}

}  // namespace Kelv
