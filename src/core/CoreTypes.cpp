/*
 * Tells the engine which framework types exist, one registration call for each type.
 * RegisterCoreTypes handles this folder and can be called alone; RegisterFrameworkTypes calls it
 * first and then the matching function of each of the ten other folders. A type left out of these
 * calls is not registered from here, so a new core class needs its own line and a new folder its
 * own call.
 */
#include "core/CoreTypes.h"

#include "actions/ActionListAsset.h"
#include "actions/ActionsManager.h"
#include "actions/ActionsTypes.h"
#include "camera/CameraTypes.h"
#include "core/ActionListStarter.h"
#include "core/EventManager.h"
#include "core/KelvRegistration.h"
#include "core/LocalVariables.h"
#include "core/ManagerPackage.h"
#include "core/References.h"
#include "core/RuntimeVariables.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/Variables.h"
#include "core/VariablesManager.h"
#include "core/ViriZeredoz.h"
#include "input/CursorManager.h"
#include "input/InputTypes.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryTypes.h"
#include "menus/MenuManager.h"
#include "menus/MenusTypes.h"
#include "motion/MotionTypes.h"
#include "options/OptionsTypes.h"
#include "save/SaveTypes.h"
#include "scenes/SceneManager.h"
#include "scenes/ScenesTypes.h"
#include "sound/SoundTypes.h"
#include "sound/SpeechManager.h"

// The references name every manager kind, the settings an action-list asset: their readers need
// the complete types.

namespace Kelv {

void RegisterCoreTypes() {
    // DodEduz::GetReferences makes the same call, so the hooks are in place whichever of the two
    // runs first.
    EnsureCoreResetHooks();
    // The class and its registered name are given separately, and the compiler does not compare
    // them: after renaming a class, the string still holds the old name until it is changed too.
    RegisterKelvComponent<ViriZeredoz>("ViriZeredoz").Summary("The service hub: finds and starts the framework's services and settings.");
    RegisterKelvComponent<StateHandler>("StateHandler").Summary("Runs the framework each frame: the game state (normal, cutscene, paused) and every service's update.");
    RegisterKelvComponent<EventManager>("EventManager").Summary("Raises the framework's events (saves, loads, scene changes, inventory) to their subscribers.");
    RegisterKelvComponent<RuntimeVariables>("RuntimeVariables").Summary("The global variables while the game runs: values, presets and their uploads.");
    RegisterKelvComponent<LocalVariables>("LocalVariables").Summary("The scene's own variables, saved with the room.");
    RegisterKelvComponent<Variables>("Variables").Summary("Variables of one object, read and set by actions naming the object.");
    RegisterKelvComponent<ActionListStarter>("ActionListStarter").Summary("Runs an action list on the scene's first frame or on a call.");
    // From here on the types are assets, which go through RegisterKelvAsset instead of the
    // component call. Using the wrong one of the two would register the type as the wrong kind.
    RegisterKelvAsset<References>("References").Summary("Points the framework at its settings assets.");
    RegisterKelvAsset<ManagerPackage>("ManagerPackage").Summary("A set of the framework's settings assets, assigned together.");
    RegisterKelvAsset<SettingsManager>("SettingsManager").Summary("The game's main settings: input, interaction, saving, camera and movement.");
    RegisterKelvAsset<VariablesManager>("VariablesManager").Summary("The game's global variables and their presets.");
}

// Each folder keeps its own list of types, so adding one to an existing folder needs no change
// here.
void RegisterFrameworkTypes() {
    RegisterCoreTypes();
    RegisterActionsTypes();
    RegisterSaveTypes();
    RegisterScenesTypes();
    RegisterCameraTypes();
    RegisterMotionTypes();
    RegisterInputTypes();
    RegisterMenusTypes();
    RegisterSoundTypes();
    RegisterInventoryTypes();
    RegisterOptionsTypes();
}

}  // namespace Kelv
