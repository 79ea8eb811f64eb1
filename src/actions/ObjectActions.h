#pragma once
// The object actions: send a message to a scene object, show or hide what it draws, check that
// it is present, run (or skip) another list with parameter values, and put items into a
// container or take them out.
//
// References found for a run are weak handles: the actions of an asset are shared by every copy
// of it and outlive scenes, so a target found in one run may be gone by the next.
//
// Decided: "what an object draws" is its SpriteRenderer and its UI graphics (Image, Text): the
// visibility action switches their enabled flags. A disabled graphic is neither drawn nor hit,
// so a hidden UI picture also takes no taps; objects themselves are shown and hidden by their
// active flag elsewhere, never by this action.

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "actions/ActionCheck.h"
#include "actions/ActionList.h"
#include "actions/ActionParameter.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Kelv {

class ActionListAsset;
class Container;
class RuntimeActionList;

enum class MessageToSend : int { TurnOn = 0, TurnOff = 1, Interact = 2, Kill = 3, Custom = 4 };
BOOST_DESCRIBE_ENUM(MessageToSend, TurnOn, TurnOff, Interact, Kill, Custom)

// "Send message": calls an operation by name on the target's components (with affectChildren
// on the target and every active object below it, no handler required).
class ActionSendMessage : public Action {
public:
    int constantID = 0;
    int parameterID = -1;
    bool isPlayer = false;
    engine::Ref<engine::GameObject> linkedObject;
    engine::Ref<engine::GameObject> runtimeLinkedObject;
    bool affectChildren = false;
    MessageToSend messageToSend = MessageToSend::TurnOn;
    int customMessageParameterID = -1;
    std::string customMessage;
    bool sendValue = false;
    int customValueParameterID = -1;
    int customValue = 0;
    bool ignoreWhenSkipping = false;

    ActionSendMessage();
    KELV_ACTION_CLONE(ActionSendMessage)

    // With isPlayer and no player the target of the last run stays; values
    // that parameters supply are written into customMessage and customValue and stay there.
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;
    // Interact sent to a Cutscene that runs at once (triggerTime 0 or less) ends the calling
    // list here, while the cutscene runs.
    ActionEnd End(const std::vector<Action*>& actions) override;

    // The operation name: customMessage for Custom, else the message's own name.
    std::string MessageName() const;

    BOOST_DESCRIBE_CLASS(ActionSendMessage, (Action),
                         (constantID, parameterID, isPlayer, linkedObject, affectChildren, messageToSend,
                          customMessageParameterID, customMessage, sendValue, customValueParameterID, customValue,
                          ignoreWhenSkipping),
                         (), ())
};

enum class VisState : int { Visible = 0, Invisible = 1 };
BOOST_DESCRIBE_ENUM(VisState, Visible, Invisible)

// "Visibility": enables or disables the target's drawables (see the top of this file); an
// object with a LimitVisibility is locked off or on instead, which then does the drawing.
class ActionVisible : public Action {
public:
    int parameterID = -1;
    int constantID = 0;
    engine::Ref<engine::GameObject> obToAffect;
    engine::Ref<engine::GameObject> runtimeObToAffect;
    bool affectChildren = false;
    VisState visState = VisState::Visible;

    ActionVisible();
    KELV_ACTION_CLONE(ActionVisible)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionVisible, (Action), (parameterID, constantID, obToAffect, affectChildren, visState), (),
                         ())
};

// "Check presence": true when the object exists, is placed in a scene (not a template) and is
// active in the hierarchy.
class ActionObjectCheck : public ActionCheck {
public:
    engine::Ref<engine::GameObject> gameObject;
    int parameterID = -1;
    int constantID = 0;
    engine::Ref<engine::GameObject> runtimeObject;

    ActionObjectCheck();
    KELV_ACTION_CLONE(ActionObjectCheck)

    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;

    BOOST_DESCRIBE_CLASS(ActionObjectCheck, (ActionCheck), (gameObject, parameterID, constantID), (), ())
};

enum class ListSource : int { InScene = 0, AssetFile = 1 };
BOOST_DESCRIBE_ENUM(ListSource, InScene, AssetFile)

// The rules by which one list hands parameter values to another.
class SetParametersBase {
public:
    // Parameters with the caller's parameter IDs that replace their values, kept in step by
    // position.
    struct GUIData {
        ParameterList fromParameters;
        std::vector<int> parameterIDs;
        GUIData() = default;
        // Copies both lists, the parameters with their values.
        GUIData(const ParameterList& from, const std::vector<int>& ids);
    };

    // A new pair that follows `externalParameters` in order: for each external parameter the
    // first remaining entry with its ID (with its mapping, or -1), else a new parameter with
    // that ID and -1; entries matching no external parameter are dropped.
    static GUIData SyncLists(const ParameterList& externalParameters, const GUIData& guiData);
    // Gives each external parameter the value of the entry at its position, by the external
    // parameter's type. Scene objects sent to an asset travel with their constant IDs.
    static void BulkAssignParameterValues(ParameterList& externalParameters, const ParameterList& fromParameters,
                                          bool sendingToAsset, bool isAssetFile);
};

// "Run": starts (or, in a skipped list, skips) a scene list or an asset, optionally handing it
// parameter values, and optionally waits until it has finished.
//
// Older data with runInParallel false is converted at the first run for good
// (one output, ending Stop: the calling list ends after this action); waiting on a scene list
// that is not yet running (its triggerTime delays it) ends the wait at once; resolved targets are
// written into actionList, jumpToAction and invActionList.
class ActionRunActionList : public Action, public ListStartingAction {
public:
    ListSource listSource = ListSource::InScene;
    engine::Ref<ActionList> actionList;
    int constantID = 0;
    int parameterID = -1;
    ActionListAsset* invActionList = nullptr;
    int assetParameterID = -1;
    bool runFromStart = true;
    int jumpToAction = 0;
    int jumpToActionParameterID = -1;
    Action* jumpToActionActual = nullptr;
    bool runInParallel = false;
    bool isSkippable = false;
    ParameterList localParameters;
    std::vector<int> parameterIDs;
    bool setParameters = true;
    // The copy of the asset that the last start made.
    engine::Ref<RuntimeActionList> runtimeActionList;
    bool hasUpgradedAgain = false;

    ActionRunActionList();
    KELV_ACTION_CLONE(ActionRunActionList)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;
    void RemapActions(const ActionMap& map) override;
    void SetCallerSkippable(bool skippable) override { isSkippable = skippable; }

    // The conversion of older data (runInParallel false).
    void Upgrade();
    // Where the started list begins: jumpToActionActual's position when it is in `actions` past
    // the first, else jumpToAction.
    int GetSkipIndex(const std::vector<Action*>& actions) const;
    void SendParameters(ParameterList& externalParameters, bool sendingToAsset);
    void SyncLists(const ParameterList& externalParameters);

    BOOST_DESCRIBE_CLASS(ActionRunActionList, (Action),
                         (listSource, actionList, constantID, parameterID, invActionList, assetParameterID,
                          runFromStart, jumpToAction, jumpToActionParameterID, runInParallel, localParameters,
                          parameterIDs, setParameters, hasUpgradedAgain),
                         (), ())

private:
    // Hands the parameters to a scene list as it starts (also used when skipping).
    void SendToSceneList(ActionList& list);
    bool Contains(const std::vector<Action*>& actions) const;
};

enum class ContainerAction : int { Add = 0, Remove = 1, RemoveAll = 2 };
BOOST_DESCRIBE_ENUM(ContainerAction, Add, Remove, RemoveAll)

// "Add or remove" (containers): adds items to a container, removes them (optionally into the
// player's inventory) or empties it. Removing with transferToPlayer gives the player the item
// even when the container lacks it. Emptying with transferToPlayer moves every entry the player
// can take (an item not carried yet, or one with a count); entries whose item the inventory
// does not define, and single items already carried, stay.
class ActionContainerSet : public Action {
public:
    ContainerAction containerAction = ContainerAction::Add;
    int invParameterID = -1;
    int invID = 0;
    int invNumber = 0;
    bool useActive = false;
    int constantID = 0;
    int parameterID = -1;
    engine::Ref<Container> container;
    engine::Ref<Container> runtimeContainer;
    bool setAmount = false;
    int amountParameterID = -1;
    int amount = 1;
    bool transferToPlayer = false;

    ActionContainerSet();
    KELV_ACTION_CLONE(ActionContainerSet)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionContainerSet, (Action),
                         (containerAction, invParameterID, invID, invNumber, useActive, constantID, parameterID,
                          container, setAmount, amountParameterID, amount, transferToPlayer),
                         (), ())

private:
    void TransferAll(Container& from);
};

// Registers the object actions for design data. Idempotent.
void RegisterObjectActions();

}  // namespace Kelv
