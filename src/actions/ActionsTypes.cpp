/*
 * Makes the action-list classes, their managers, the action assets and the action families known
 * to the registries that design data is read through. RegisterActionsTypes is the entry point: it
 * sets up the core reset hooks, registers the list components and assets itself, then hands over
 * to one function per action family. Scene list types share a template, so that a button finds the
 * same operations on each of them. A new family needs its header included and its function called
 * here.
 */
#include "actions/ActionsTypes.h"

#include "actions/ActionListAsset.h"
#include "actions/AddRemoveActions.h"
#include "actions/AnimationActions.h"
#include "actions/ActionListAssetManager.h"
#include "actions/ActionListManager.h"
#include "actions/ActionsManager.h"
#include "actions/AppearanceActions.h"
#include "actions/CameraActions.h"
#include "actions/Cutscene.h"
#include "actions/DialogueOption.h"
#include "actions/DocumentActions.h"
#include "actions/EventActions.h"
#include "actions/FlowActions.h"
#include "actions/HotspotActions.h"
#include "actions/Interaction.h"
#include "actions/MaterialActions.h"
#include "actions/MovieActions.h"
#include "actions/MoveableActions.h"
#include "actions/InventoryActions.h"
#include "actions/MenuActions.h"
#include "actions/ObjectActions.h"
#include "actions/ParameterActions.h"
#include "actions/ParentActions.h"
#include "actions/PlatformActions.h"
#include "actions/RenameActions.h"
#include "actions/RuntimeActionList.h"
#include "actions/TagActions.h"
#include "actions/TimelineActions.h"
#include "actions/VariableActions.h"
#include "actions/WaitActions.h"
#include "core/KelvRegistration.h"

namespace Kelv {

namespace {

// The operations design data (a button's onClick) may call on a scene list.
template <class T>
void RegisterList(const char* name, const char* summary) {
    // The operations are taken from ActionList, so T has to derive from it. Skip also has a form
    // that takes a start index, and the casts pick the overloads without parameters, the ones a
    // plain button click can call. The word template before Base is required because the builder's
    // type depends on T.
    RegisterKelvComponent<T>(name)
        .Summary(summary)
        .template Base<ActionList>()
        .Method("Interact", static_cast<void (ActionList::*)()>(&ActionList::Interact))
        .Method("RunFromIndex", &ActionList::RunFromIndex)
        .Method("Skip", static_cast<void (ActionList::*)()>(&ActionList::Skip))
        .Method("Kill", &ActionList::Kill)
        .Method("TurnOn", &ActionList::TurnOn)
        .Method("TurnOff", &ActionList::TurnOff);
}

}  // namespace

void RegisterActionsTypes() {
    EnsureCoreResetHooks();
    // Registered by hand because RegisterList would name ActionList as its own base.
    RegisterKelvComponent<ActionList>("ActionList").Summary("A list of actions in the scene, run when something starts it (a button, a hotspot, another list).")
        .Method("Interact", static_cast<void (ActionList::*)()>(&ActionList::Interact))
        .Method("RunFromIndex", &ActionList::RunFromIndex)
        .Method("Skip", static_cast<void (ActionList::*)()>(&ActionList::Skip))
        .Method("Kill", &ActionList::Kill);
    RegisterList<Cutscene>("Cutscene", "A scene action list that blocks gameplay while it runs.");
    RegisterList<Interaction>("Interaction", "A scene action list run by a hotspot's interaction.");
    RegisterList<DialogueOption>("DialogueOption", "A scene action list run by a conversation's option.");
    RegisterList<RuntimeActionList>("RuntimeActionList", "A running copy of an action-list asset.");
    // The managers offer no operations by name, unlike the lists above.
    RegisterKelvComponent<ActionListManager>("ActionListManager").Summary("Keeps the running action lists, and with them whether gameplay is blocked.");
    RegisterKelvComponent<ActionListAssetManager>("ActionListAssetManager").Summary("The running copies of action-list assets: starts, skips and resumes them.");
    // This name is the same text that ActionsManager::KindName returns, so change the two
    // together.
    RegisterKelvAsset<ActionsManager>("ActionsManager").Summary("The action settings: which action types are offered and their defaults.");
    RegisterKelvAsset<ActionListAsset>("ActionListAsset").Summary("An action list stored as a resource, run from any scene.");
    // The action families register their classes here.
    RegisterVariableActions();
    RegisterObjectActions();
    RegisterMenuActions();
    RegisterInventoryActions();
    RegisterWaitActions();
    RegisterDocumentActions();
    RegisterFlowActions();
    RegisterCameraActions();
    RegisterMoveableActions();
    RegisterHotspotActions();
    RegisterAppearanceActions();
    RegisterRenameActions();
    RegisterTagActions();
    RegisterEventActions();
    RegisterMaterialActions();
    RegisterAnimationActions();
    // This call makes the type name "ActionInstantiate" usable in a list's "actions". The same
    // holds for defaultClassName in ActionsManager: until the family of that class has registered,
    // GetDefaultAction finds nothing under the name and gives the plain action.
    RegisterAddRemoveActions();
    RegisterParameterActions();
    RegisterParentActions();
    RegisterPlatformActions();
    RegisterMovieActions();
    RegisterTimelineActions();
}

}  // namespace Kelv
