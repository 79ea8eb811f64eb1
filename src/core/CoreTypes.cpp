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
    EnsureCoreResetHooks();
    RegisterKelvComponent<ViriZeredoz>("ViriZeredoz");
    RegisterKelvComponent<StateHandler>("StateHandler");
    RegisterKelvComponent<EventManager>("EventManager");
    RegisterKelvComponent<RuntimeVariables>("RuntimeVariables");
    RegisterKelvComponent<LocalVariables>("LocalVariables");
    RegisterKelvComponent<Variables>("Variables");
    RegisterKelvComponent<ActionListStarter>("ActionListStarter");
    RegisterKelvAsset<References>("References");
    RegisterKelvAsset<ManagerPackage>("ManagerPackage");
    RegisterKelvAsset<SettingsManager>("SettingsManager");
    RegisterKelvAsset<VariablesManager>("VariablesManager");
}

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
