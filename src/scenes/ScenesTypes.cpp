#include "scenes/ScenesTypes.h"

#include "actions/ActionList.h"
#include "actions/ActionListAsset.h"
#include "actions/Cutscene.h"
#include "camera/_Camera.h"
#include "core/KelvRegistration.h"
#include "core/ManagerPackage.h"
#include "engine/Engine.h"
#include "motion/NavMeshBase.h"
#include "motion/SortingMap.h"
#include "scenes/ChangeSceneSettings.h"
#include "scenes/MultiSceneChecker.h"
#include "scenes/PlayerStart.h"
#include "scenes/SceneActions.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneSettings.h"
#include "scenes/SubScene.h"
#include "sound/Sound.h"

// Design data names the scene settings' lists, starts, areas and sounds: their readers need the
// complete types.

namespace Kelv {

void RegisterScenesTypes() {
    EnsureCoreResetHooks();

    RegisterKelvComponent<SceneSettings>("SceneSettings");
    RegisterKelvComponent<SceneChanger>("SceneChanger");
    RegisterKelvComponent<SubScene>("SubScene");
    RegisterKelvComponent<PlayerStart>("PlayerStart");
    RegisterKelvComponent<ChangeSceneSettings>("ChangeSceneSettings")
        .Method("TurnOffLoadingScene", &ChangeSceneSettings::TurnOffLoadingScene)
        .Method("TurnOnLoadingScene", &ChangeSceneSettings::TurnOnLoadingScene);
    RegisterKelvAsset<SceneManager>("SceneManager");
    // Its first frame comes before ordinary components (Variables among them).
    RegisterKelvComponent<MultiSceneChecker>("MultiSceneChecker").ExecutionOrder(MultiSceneChecker::kExecutionOrder);
    RegisterSceneActions();
}

}  // namespace Kelv
