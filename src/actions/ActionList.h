#pragma once
// ActionList: a list of actions in a scene, and the runner that steps through it.
//
// Each running action has a frame routine of its own, started at once (so a chain of actions
// that finish at once runs completely in the frame it starts) and resumed as the action asks
// (Action.h, the run contract). When an action ends, its ActionEnd decides the next step: the
// next action, a jump, a stop, or a hand-over to another list or asset. A list whose actions have
// all finished ends at the end of that frame, unless an action was started again meanwhile.
// Running lists are registered with the scene's ActionListManager (asset copies, which are
// RuntimeActionLists, with the persistent ActionListAssetManager); ending a list unregisters it.
//
// Stopping from inside: ResetList and Kill stop every routine of the list, including the one that
// calls them. That routine runs on to its next suspension and is then dropped, so callers must not
// touch the list's state after a call that may stop it, except as the runner's rules say;
// routines started afterwards (the next action, the end check) are unaffected.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Kelv {

class ActionListAsset;
class RuntimeActionList;

// Stored as integers.
enum class ActionListType : int { PauseGameplay = 0, RunInBackground = 1 };
BOOST_DESCRIBE_ENUM(ActionListType, PauseGameplay, RunInBackground)
enum class ActionListSource : int { InScene = 0, AssetFile = 1 };
BOOST_DESCRIBE_ENUM(ActionListSource, InScene, AssetFile)

// Implemented by actions that end in several branches at once (the parallel action): the runner
// does not call Run on them and follows each of the endings as a branch of its own.
class BranchingAction {
public:
    virtual ~BranchingAction() = default;
    virtual std::vector<ActionEnd> Ends(const std::vector<Action*>& actions, bool doSkip) = 0;
};

// Implemented by actions that start another list: before each run they learn whether the list
// that runs them is skippable.
class ListStartingAction {
public:
    virtual ~ListStartingAction() = default;
    virtual void SetCallerSkippable(bool isSkippable) = 0;
};

class ActionList : public engine::Component {
public:
    static constexpr const char* parameterSeparator = "{PARAM_SEP}";

    // ---- fields (described in this order) ----
    // The list's own actions (empty slots allowed). A list whose actions come from an asset, and
    // an asset copy that shares its asset's actions, runs other objects: see GetActions().
    std::vector<std::unique_ptr<Action>> actions;
    bool isSkippable = true;
    float triggerTime = 0;
    bool autosaveAfter = false;
    ActionListType actionListType = ActionListType::PauseGameplay;
    // The conversation to show when the list ends (a dialogue component, called by name).
    engine::Ref<engine::Component> conversation;
    ActionListAsset* assetFile = nullptr;
    ActionListSource source = ActionListSource::InScene;
    // true: registering this list unpauses the game; false: the game stays paused, and an asset
    // copy of type PauseGameplay runs in real time while a pause menu is on.
    bool unfreezePauseMenus = true;
    bool useParameters = false;
    ParameterList parameters;
    int tagID = 0;
    bool syncParamValues = true;

    // ---- run state ----
    bool isSkipping = false;
    int LayerHotspot = -1;
    int LayerOff = -1;
    std::vector<int> resumeIndices;
    bool pauseWhenActionFinishes = false;
    bool isChangingScene = false;
    int skipIteractions = 0;

    ActionList() = default;
    // Deep-copies the actions (a copied scene object gets its own list).
    ActionList(const ActionList& other);
    ~ActionList() override;

    // ---- starting ----
    void Interact();
    void RunFromIndex(int index);
    // Starts (or restarts) the list at `index`; an index outside the list (a negative one too)
    // or a list without actions kills it at once. At index 0 triggerTime delays the start.
    virtual void Interact(int index, bool addToSkipQueue);
    void Skip();
    void Skip(int index);
    virtual void Kill();

    // ---- pausing and resuming ----
    void Pause();
    virtual void FinishPause();
    void Resume(int startIndex, const std::vector<int>& indices, const std::string& parameterData,
                bool rerunPreviousAction);
    virtual void AddResumeToManager(int startIndex);

    // ---- state ----
    bool AreActionsRunning() const;
    // Leaves skip mode, stops every routine of the list and resets every action.
    void ResetList();
    // The run marker into every action's lastResult.
    void ResetSkips();
    bool IsSkippable() const;
    // The actions this list runs: its own, or the asset's (scene list with an asset source, asset
    // copy without private copies).
    const std::vector<Action*>& GetActions() const;
    // The parameters the actions get: the list's own, or the asset's with syncParamValues.
    ParameterList& GetParameters();
    // The list that actions receive in AssignValues: the parameters, or null without them.
    ParameterList* ParametersForActions();

    ActionParameter* GetParameter(int ID);
    ActionParameter* GetParameter(const std::string& label);
    static ActionParameter* GetParameter(ParameterList& parameters, int ID);
    static ActionParameter* GetParameter(ParameterList& parameters, const std::string& label);

    std::string GetParameterData(ParameterDataUse use = ParameterDataUse::Saving);
    void SetParameterData(const std::string& text);

    void TurnOn();
    void TurnOff();

    // An empty list with one default action of the actions manager.
    void Initialise();

    // ---- engine callbacks ----
    // The list's actions and parameters are prepared at creation (asset source, layers).
    void Awake() override;
    void OnRemapReferences(const engine::CloneMap& map) override;

    BOOST_DESCRIBE_CLASS(ActionList, (),
                         (actions, isSkippable, triggerTime, autosaveAfter, actionListType, assetFile, source,
                          unfreezePauseMenus, useParameters, parameters, tagID, syncParamValues),
                         (), ())

protected:
    // Registers with the registry (scene list: ActionListManager) and processes action `index`.
    virtual void BeginActionList(int index, bool addToSkipQueue);
    // False with the list's warning when its registry is missing.
    virtual bool HasRegistry();
    virtual bool IsRuntimeCopy() const { return false; }

    void ProcessAction(int index);
    void ProcessActionEnd(const ActionEnd& end, int index, bool delay);
    void EndAction(Action* action, int index);
    void CheckEndCutscene();
    // Own actions become the actions this list runs.
    void UseOwnActions();
    // The actions this list runs are these (not owned).
    void UseSharedActions(const std::vector<Action*>& shared);
    // The parameters the actions get are these (not owned); null for the list's own.
    void UseSharedParameters(ParameterList* shared) { sharedParameters = shared; }
    void WarnNoRegistry(const char* registry);

private:
    engine::Routine RunAction(Action* action, int index);
    engine::Routine DelayedStart(bool addToSkipQueue);
    engine::Routine DelayedSkip(int index);
    engine::Routine EndAtEndOfFrame();
    bool RunsInRealTime() const;
    void PrepareAtCreation();
    void PrintActionComment(const Action& action) const;

    std::vector<Action*> actionsInUse;
    bool ownActions = true;
    ParameterList* sharedParameters = nullptr;
    bool prepared = false;
};

}  // namespace Kelv
