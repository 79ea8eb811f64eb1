/*
 * Tells the engine which scene components and asset kinds exist, under which names, and what is
 * checked about them. Each registration chain adds a summary and, where needed, a data rule,
 * callable methods or an execution order. The rules only report problems through the checker and
 * change nothing.
 */
#include "scenes/ScenesTypes.h"

#include "actions/ActionList.h"
#include "actions/ActionListAsset.h"
#include "actions/Cutscene.h"
#include "camera/_Camera.h"
#include "core/KelvRegistration.h"
#include "core/ManagerPackage.h"
#include "engine/Engine.h"
#include "engine/loader/Checker.h"
#include "motion/NavMeshBase.h"
#include "motion/SortingMap.h"
#include "save/ConstantID.h"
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

    // CheckData is attached as a rule, so mistakes in the scene's attributes are reported by the
    // data check; at run time GetAttribute does not test for them.
    RegisterKelvComponent<SceneSettings>("SceneSettings").Summary("What is particular to one scene: its start lists, cutscenes, pause menu and camera.")
        .Rule(SceneSettings::CheckData);
    RegisterKelvComponent<SceneChanger>("SceneChanger").Summary("Changes the main scene, opens and closes scenes beside it, and preloads.");
    RegisterKelvComponent<SubScene>("SubScene").Summary("Stands for a scene opened beside the main one, with that scene's own registry.");
    RegisterKelvComponent<PlayerStart>("PlayerStart")
        .Summary("Where and how the player enters a scene, chosen by the previous scene.")
        .Rule([](const PlayerStart& start, engine::loader::Checker& check) {
            // A save records the start the player took by this number; without one every save warns.
            if (!check.InScene()) return;
            // One ConstantID with a non-zero number on the start's own object is enough. Numbers 0
            // and 12 on that object pass, while a lone 0, or a 12 on another object, is reported.
            for (const ConstantID* id : check.Components<ConstantID>()) {
                if (id->constantID != 0 && check.SameObject(*id, start)) return;
            }
            check.Problem("", "expected a ConstantID other than 0 on '" + check.ObjectName(start) +
                                  "': saves record the player's start by it");
        });
    // The strings are the names the methods are registered under; renaming a C++ method does not
    // change them, so data that uses the old name stays valid only while the string is kept.
    RegisterKelvComponent<ChangeSceneSettings>("ChangeSceneSettings").Summary("A game script for controls: switches the loading scene on and off.")
        .Method("TurnOffLoadingScene", &ChangeSceneSettings::TurnOffLoadingScene)
        .Method("TurnOnLoadingScene", &ChangeSceneSettings::TurnOnLoadingScene);
    // The kind is spelled here and again in SceneManager::KindName(), so the two have to change
    // together.
    RegisterKelvAsset<SceneManager>("SceneManager").Summary("The scene settings: the build list and the loading scene.");
    // Its first frame comes before ordinary components (Variables among them).
    RegisterKelvComponent<MultiSceneChecker>("MultiSceneChecker").Summary("The scene-check component of a scene's GameEngine object: starts the framework's services.").ExecutionOrder(MultiSceneChecker::kExecutionOrder);
    RegisterSceneActions();
}

}  // namespace Kelv
