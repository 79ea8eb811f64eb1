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
void RegisterList(const char* name) {
    RegisterKelvComponent<T>(name)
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
    RegisterKelvComponent<ActionList>("ActionList")
        .Method("Interact", static_cast<void (ActionList::*)()>(&ActionList::Interact))
        .Method("RunFromIndex", &ActionList::RunFromIndex)
        .Method("Skip", static_cast<void (ActionList::*)()>(&ActionList::Skip))
        .Method("Kill", &ActionList::Kill);
    RegisterList<Cutscene>("Cutscene");
    RegisterList<Interaction>("Interaction");
    RegisterList<DialogueOption>("DialogueOption");
    RegisterList<RuntimeActionList>("RuntimeActionList");
    RegisterKelvComponent<ActionListManager>("ActionListManager");
    RegisterKelvComponent<ActionListAssetManager>("ActionListAssetManager");
    RegisterKelvAsset<ActionsManager>("ActionsManager");
    RegisterKelvAsset<ActionListAsset>("ActionListAsset");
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
    RegisterAddRemoveActions();
    RegisterParameterActions();
    RegisterParentActions();
    RegisterPlatformActions();
    RegisterMovieActions();
    RegisterTimelineActions();
}

}  // namespace Kelv
