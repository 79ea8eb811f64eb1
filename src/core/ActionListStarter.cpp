/*
 * Turns two scene events into runs of one configured action list. Each handler checks its own flag
 * and then calls RunActionLists, which picks the scene list or the asset and either skips or
 * interacts with it. No run is remembered, so with both flags set the list runs once for each
 * event that qualifies.
 */
#include "core/ActionListStarter.h"

#include "actions/ActionListAsset.h"
#include "core/DodEduz.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"

namespace Kelv {

void ActionListStarter::OnEnable() {
    EventManager::OnStartScene.Add(this, &ActionListStarter::OnStartScene);
    EventManager::OnAfterChangeScene.Add(this, &ActionListStarter::OnAfterChangeScene);
}

void ActionListStarter::OnDisable() {
    EventManager::OnStartScene.Remove(this, &ActionListStarter::OnStartScene);
    EventManager::OnAfterChangeScene.Remove(this, &ActionListStarter::OnAfterChangeScene);
}

void ActionListStarter::OnStartScene() {
    if (runOnStart) RunActionLists();
}

void ActionListStarter::OnAfterChangeScene(LoadingGame loadingGame) {
    if (runOnLoad && loadingGame != LoadingGame::No) RunActionLists();
}

void ActionListStarter::RunActionLists() {
    // The configured parameter sets come with the parameter actions; until then the list runs
    // with its own values, once.
    if (actionListSource == ActionListSource::InScene) {
        ActionList* list = actionList.Get();
        if (!list) return;
        // A list that cannot be skipped is run normally even when runInstantly is set.
        if (runInstantly && list->IsSkippable()) {
            list->Skip();
        } else {
            list->Interact();
        }
        return;
    }
    if (!actionListAsset) return;
    // This check comes before the choice between skipping and interacting, so it refuses an
    // instant run too. Without setParameters, runMultipleTimes has no effect here.
    if (setParameters && runMultipleTimes && !actionListAsset->canRunMultipleInstances) {
        KelvDebug::LogWarning("Cannot set run multiple parameter configurations because the ActionList asset '" +
                                  actionListAsset->GetName() + "' has 'Can run multiple instances?' unchecked.",
                              actionListAsset);
        return;
    }
    if (runInstantly && actionListAsset->IsSkippable()) {
        DodEduz::SkipActionListAsset(actionListAsset);
    } else {
        actionListAsset->Interact();
    }
}

}  // namespace Kelv
