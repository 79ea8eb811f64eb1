#pragma once
// RuntimeActionList: the running copy of an ActionListAsset, on an object made from the
// "RuntimeActionList" template and named after the asset. It copies the asset's settings and
// parameters and runs the asset's actions (private deep copies when the asset can run several
// instances, else the asset's own, shared objects). It registers with the persistent
// ActionListAssetManager; ending unregisters it and destroys its object (deferred), also when it
// never had a registry entry.

#include <boost/describe/class.hpp>

#include "actions/ActionList.h"
#include "core/KelvEvent.h"
#include "core/LoadingGame.h"

namespace Kelv {

class ActionListAsset;

class RuntimeActionList : public ActionList {
public:
    ActionListAsset* assetSource = nullptr;

    RuntimeActionList() = default;
    RuntimeActionList(const RuntimeActionList& other);

    // The ways to run an asset (DodEduz's run and skip helpers call these). Each returns the new
    // copy, or null for a missing asset, an asset without actions or a missing template.
    static RuntimeActionList* RunAsset(ActionListAsset* asset, engine::Component* endConversation, int index,
                                       bool doSkip, bool addToSkipQueue);
    static RuntimeActionList* RunAsset(ActionListAsset* asset, int parameterID, int parameterValue);
    static RuntimeActionList* RunAsset(ActionListAsset* asset, engine::GameObject* parameterValue);
    // A new, not yet started copy of the asset, named after it (used by resuming).
    static RuntimeActionList* MakeCopy(ActionListAsset* asset);

    // Copies the asset and, unless dontRun, starts it at `index` (skipped with doSkip).
    void DownloadActions(ActionListAsset* asset, engine::Component* endConversation, int index, bool doSkip,
                         bool addToSkipQueue, bool dontRun = false);
    // Destroys the copy's object (deferred).
    void DestroySelf();

    void Kill() override;
    void FinishPause() override;
    void AddResumeToManager(int startIndex) override;

    // Scene-change events: a copy that survives scene changes holds its actions meanwhile.
    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(RuntimeActionList, (ActionList), (), (), ())

protected:
    void BeginActionList(int index, bool addToSkipQueue) override;
    bool HasRegistry() override;
    bool IsRuntimeCopy() const override { return true; }

private:
    void OnBeforeChangeScene();
    void OnAfterChangeScene(LoadingGame loadingGame);
    bool HoldsDuringSceneChange() const;
    void ListenToSceneChanges();

    bool resumeAddToSkipQueue = true;
    bool listening = false;  // subscribed to the scene-change events (never copied)
};

}  // namespace Kelv
