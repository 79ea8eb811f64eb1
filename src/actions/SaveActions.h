#pragma once
// The save actions: "Save or load" (ActionSaveHandle) saves to the autosave, a slot or a new
// save, loads one, or continues from the last save; "Check" (ActionSaveCheck) branches on save
// and profile counts, whether saving is possible, whether a slot is empty or a profile exists;
// "Manage saves" (ActionManageSaves) deletes or renames a save.
//
// "Save or load" waits until its request has ended, and every request ends: the action
// subscribes to the save system's finish and failure events for its kind before it asks, and a
// request that cannot start at all (no save system, no event manager to report through, saving
// locked, a missing label or slot variable) counts as ended at once, so a blocking list never
// holds the game. The subscriptions are removed when a callback arrives, when the action is
// reset and when it is destroyed (a load into another scene destroys scene lists while the
// request is still out), and a copy of the action never shares them.
//
// Saving is locked by the menus' lock, an active conversation, or a blocking list other than
// the one running this action: the save at the end of a puzzle's blocking list goes through.
//
// A slot index is a position in the save list, below 0 read as 0, plus the scroll offset of the
// saves list named by menuName and elementName. A list that cannot be found is only reported;
// the index stands as given.

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "actions/Action.h"
#include "actions/ActionCheck.h"
#include "actions/VariableActions.h"
#include "core/EventManager.h"
#include "save/SelectiveLoad.h"

namespace Kelv {

class SaveFile;

enum class SaveHandling : int { LoadGame = 0, ContinueFromLastSave = 1, OverwriteExistingSave = 2, SaveNewGame = 3 };
BOOST_DESCRIBE_ENUM(SaveHandling, LoadGame, ContinueFromLastSave, OverwriteExistingSave, SaveNewGame)
enum class SelectSaveType : int { Autosave = 0, SetSlotIndex = 1, SlotIndexFromVariable = 2 };
BOOST_DESCRIBE_ENUM(SelectSaveType, Autosave, SetSlotIndex, SlotIndexFromVariable)
enum class SaveCheck : int {
    NumberOfSaveGames = 0,
    NumberOfProfiles = 1,
    IsSavingPossible = 2,
    IsSlotEmpty = 3,
    DoesProfileExist = 4,
    DoesProfileNameExist = 5
};
BOOST_DESCRIBE_ENUM(SaveCheck, NumberOfSaveGames, NumberOfProfiles, IsSavingPossible, IsSlotEmpty, DoesProfileExist,
                    DoesProfileNameExist)
enum class ManageSaveType : int { DeleteSave = 0, RenameSave = 1 };
BOOST_DESCRIBE_ENUM(ManageSaveType, DeleteSave, RenameSave)

namespace SaveActionServices {
// Saving is refused now: the menus' lock, a conversation, or a blocking list that does not
// hold `callingAction`.
bool IsSavingLocked(const Action* callingAction);
// The scroll offset of the saves list `elementName` of menu `menuName`, after the warning that
// names what is missing (`listKind` words it); 0 then. `slot` and `what` word the warning given
// when either name is empty.
int SavesListOffset(const std::string& menuName, const std::string& elementName, const std::string& listKind,
                    const std::string& what, int slot);
}  // namespace SaveActionServices

// The finish and failure subscriptions of one request. Removed on destruction; a copy starts
// with none.
class SaveEventSubscriptions {
public:
    SaveEventSubscriptions() = default;
    SaveEventSubscriptions(const SaveEventSubscriptions&) {}
    SaveEventSubscriptions& operator=(const SaveEventSubscriptions&) {
        Clear();
        return *this;
    }
    ~SaveEventSubscriptions() { Clear(); }

    void ToSaving(std::function<void()> done);
    void ToLoading(std::function<void()> done);
    void Clear();
    bool Any() const { return finish != 0 || fail != 0; }

private:
    bool saving = false;
    SubscriptionId finish = 0;
    SubscriptionId fail = 0;
};

// "Save or load".
class ActionSaveHandle : public Action {
public:
    SaveHandling saveHandling = SaveHandling::LoadGame;
    SelectSaveType selectSaveType = SelectSaveType::Autosave;
    int saveIndex = 0;
    int saveIndexParameterID = -1;
    int varID = 0;
    int slotVarID = 0;
    std::string menuName;
    std::string elementName;
    bool updateLabel = false;
    bool customLabel = false;
    bool doSelectiveLoad = false;
    SelectiveLoad selectiveLoad;
    bool recievedCallback = false;

    ActionSaveHandle();
    KELV_ACTION_CLONE(ActionSaveHandle)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    ActionEnd End(const std::vector<Action*>& actions) override;
    void Reset(ActionList* actionList) override;

    void PerformSaveOrLoad();
    void OnComplete();
    void ClearAllEvents();
    bool IsSaving() const {
        return saveHandling == SaveHandling::OverwriteExistingSave || saveHandling == SaveHandling::SaveNewGame;
    }

    BOOST_DESCRIBE_CLASS(ActionSaveHandle, (Action),
                         (saveHandling, selectSaveType, saveIndex, saveIndexParameterID, varID, slotVarID, menuName,
                          elementName, updateLabel, customLabel, doSelectiveLoad, selectiveLoad),
                         (), ())

private:
    // The request could not start: the list goes on.
    void EndNow();
    SaveEventSubscriptions subscriptions;
};

// "Check".
class ActionSaveCheck : public ActionCheck {
public:
    SaveCheck saveCheck = SaveCheck::NumberOfSaveGames;
    bool includeAutoSaves = true;
    bool checkByElementIndex = false;
    bool checkByName = false;
    int intValue = 0;
    int checkParameterID = -1;
    IntCondition intCondition = IntCondition::EqualTo;
    std::string menuName;
    std::string elementName;
    int profileVarID = 0;

    ActionSaveCheck();
    KELV_ACTION_CLONE(ActionSaveCheck)

    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;
    bool CheckCondition(int fieldValue) const;

    BOOST_DESCRIBE_CLASS(ActionSaveCheck, (ActionCheck),
                         (saveCheck, includeAutoSaves, checkByElementIndex, checkByName, intValue, checkParameterID,
                          intCondition, menuName, elementName, profileVarID),
                         (), ())
};

// "Manage saves". Finishes at once.
class ActionManageSaves : public Action {
public:
    ManageSaveType manageSaveType = ManageSaveType::DeleteSave;
    SelectSaveType selectSaveType = SelectSaveType::SetSlotIndex;
    int saveIndex = 0;
    int saveIndexParameterID = -1;
    int varID = 0;
    int slotVarID = 0;
    std::string menuName;
    std::string elementName;

    ActionManageSaves();
    KELV_ACTION_CLONE(ActionManageSaves)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionManageSaves, (Action),
                         (manageSaveType, selectSaveType, saveIndex, saveIndexParameterID, varID, slotVarID, menuName,
                          elementName),
                         (), ())
};

// Registers the three actions with their rules (idempotent).
void RegisterSaveActions();

}  // namespace Kelv
