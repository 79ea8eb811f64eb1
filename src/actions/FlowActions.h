#pragma once
// The actions that steer lists rather than the world: running branches side by side and joining
// them, testing, stopping, pausing and resuming other lists, testing menus, and switching the
// framework's systems on and off. ("Check random number" lives with the variable actions, whose
// variable lookup it shares.)
//
// - "Run in parallel" follows every one of its endings as a branch of its own; with no endings
//   its branch simply ends (the list then ends when nothing else runs).
// - "Wait for preceding" counts, at each reset of its list, the actions that can arrive at it:
//   enabled actions whose ending skips to it, or continues into it (a Continue lands on the next
//   enabled action, as the runner moves). The last arrival goes on, once; earlier and later
//   arrivals end their branch there, so what follows the join runs once per run of the list.
// - "Check running" treats a target that is skipped along with the current cutscene as not
//   running, so a wait loop built on it never holds up a skip. The target is the list resolved
//   for this run (a parameter or constant ID may have supplied it).
// - "Kill" and "Pause or resume" never act on the list that holds them.
// - Paused asset copies are held weakly: a copy destroyed while the pause is waited on counts as
//   no longer running.

#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/ActionCheck.h"
#include "actions/ActionCheckMultiple.h"
#include "actions/ActionList.h"
#include "actions/ObjectActions.h"
#include "core/LocalVariables.h"
#include "core/SettingsManager.h"
#include "engine/Ref.h"

namespace Kelv {

class RuntimeActionList;

class ActionParallel : public Action, public BranchingAction {
public:
    std::vector<ActionEnd> endings;

    ActionParallel();
    KELV_ACTION_CLONE(ActionParallel)

    // The endings, each Skip ending aimed at its target action's position when that is in the list.
    std::vector<ActionEnd> Ends(const std::vector<Action*>& actions, bool doSkip) override;
    void RemapActions(const ActionMap& map) override;

    BOOST_DESCRIBE_CLASS(ActionParallel, (Action), (endings), (), ())
};

class ActionWaitMultiple : public Action {
public:
    int triggersToWait = 0;

    ActionWaitMultiple();
    KELV_ACTION_CLONE(ActionWaitMultiple)

    float Run() override;
    ActionEnd End(const std::vector<Action*>& actions) override;
    void Reset(ActionList* actionList) override;
    // How many actions of `actions` can arrive at this one (0 when it is first or absent).
    int CountArrivals(const std::vector<Action*>& actions) const;

    BOOST_DESCRIBE_CLASS(ActionWaitMultiple, (Action), (triggersToWait), (), ())
};

class ActionCheckActionList : public ActionCheck {
public:
    ListSource listSource = ListSource::InScene;
    bool checkSelfSkipping = false;
    engine::Ref<ActionList> actionList;
    engine::Ref<ActionList> runtimeActionList;
    ActionListAsset* actionListAsset = nullptr;
    int constantID = 0;
    int parameterID = -1;
    bool isSkipping = false;

    ActionCheckActionList();
    KELV_ACTION_CLONE(ActionCheckActionList)

    float Run() override;
    void Skip() override;
    void AssignValues(ParameterList* parameters) override;
    void SetLastResult(const ActionEnd& actionEnd) override;
    bool CheckCondition() override;
    // The resolved target (else the authored one), or the asset, is skippable.
    bool IsTargetSkippable() const;

    BOOST_DESCRIBE_CLASS(ActionCheckActionList, (ActionCheck),
                         (listSource, checkSelfSkipping, actionList, actionListAsset, constantID, parameterID), (), ())
};

class ActionStopActionList : public Action {
public:
    ListSource listSource = ListSource::InScene;
    engine::Ref<ActionList> actionList;
    engine::Ref<ActionList> runtimeActionList;
    ActionListAsset* invActionList = nullptr;
    int constantID = 0;
    int parameterID = -1;

    ActionStopActionList();
    KELV_ACTION_CLONE(ActionStopActionList)

    float Run() override;
    void AssignValues(ParameterList* parameters) override;

    BOOST_DESCRIBE_CLASS(ActionStopActionList, (Action),
                         (listSource, actionList, invActionList, constantID, parameterID), (), ())

private:
    ActionList* owner = nullptr;

public:
    void AssignParentList(ActionList* list) override { owner = list; }
};

enum class PauseResume : int { Pause = 0, Resume = 1 };
BOOST_DESCRIBE_ENUM(PauseResume, Pause, Resume)

class ActionPauseActionList : public Action {
public:
    PauseResume pauseResume = PauseResume::Pause;
    ListSource listSource = ListSource::InScene;
    ActionListAsset* actionListAsset = nullptr;
    bool rerunPausedActions = false;
    engine::Ref<ActionList> actionList;
    engine::Ref<ActionList> _runtimeActionList;
    int constantID = 0;
    int parameterID = -1;
    std::vector<engine::Ref<RuntimeActionList>> runtimeActionLists;

    ActionPauseActionList();
    KELV_ACTION_CLONE(ActionPauseActionList)

    float Run() override;
    void AssignValues(ParameterList* parameters) override;
    void AssignParentList(ActionList* list) override { owner = list; }

    BOOST_DESCRIBE_CLASS(ActionPauseActionList, (Action),
                         (pauseResume, listSource, actionListAsset, rerunPausedActions, actionList, constantID,
                          parameterID),
                         (), ())

private:
    ActionList* owner = nullptr;
    bool StillRunning() const;
};

enum class MenuCheckType : int { MenuIsVisible = 0, MenuIsLocked = 1, ElementIsVisible = 2 };
BOOST_DESCRIBE_ENUM(MenuCheckType, MenuIsVisible, MenuIsLocked, ElementIsVisible)

class ActionMenuCheck : public ActionCheck {
public:
    MenuCheckType checkType = MenuCheckType::MenuIsVisible;
    std::string menuToCheck;
    int menuToCheckParameterID = -1;
    std::string elementToCheck;
    int elementToCheckParameterID = -1;
    engine::Ref<LocalVariables> localVariables;
    std::string _menuToCheck;
    std::string _elementToCheck;

    ActionMenuCheck();
    KELV_ACTION_CLONE(ActionMenuCheck)

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;

    BOOST_DESCRIBE_CLASS(ActionMenuCheck, (ActionCheck),
                         (checkType, menuToCheck, menuToCheckParameterID, elementToCheck, elementToCheckParameterID),
                         (), ())
};

enum class LockType : int { Enabled = 0, Disabled = 1, NoChange = 2 };
BOOST_DESCRIBE_ENUM(LockType, Enabled, Disabled, NoChange)

class ActionSystemLock : public Action {
public:
    bool changeMovementMethod = false;
    MovementMethod newMovementMethod = MovementMethod::PointAndClick;
    LockType cursorLock = LockType::NoChange;
    LockType inputLock = LockType::NoChange;
    LockType interactionLock = LockType::NoChange;
    LockType menuLock = LockType::NoChange;
    LockType movementLock = LockType::NoChange;
    LockType cameraLock = LockType::NoChange;
    LockType triggerLock = LockType::NoChange;
    LockType playerLock = LockType::NoChange;
    LockType saveLock = LockType::NoChange;
    LockType keyboardGameplayMenusLock = LockType::NoChange;

    ActionSystemLock();
    KELV_ACTION_CLONE(ActionSystemLock)

    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionSystemLock, (Action),
                         (changeMovementMethod, newMovementMethod, cursorLock, inputLock, interactionLock, menuLock,
                          movementLock, cameraLock, triggerLock, playerLock, saveLock, keyboardGameplayMenusLock),
                         (), ())
};

// Registers the flow-control actions for design data. Idempotent.
void RegisterFlowActions();

}  // namespace Kelv
