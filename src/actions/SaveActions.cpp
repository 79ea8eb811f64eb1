/*
 * Runs the actions that save, load, query and manage save files, and checks their design data.
 * Saving and loading may take several frames: ActionSaveHandle subscribes to the finish and fail
 * events, issues its request to the SaveSystem, and its Run keeps asking to be called again until
 * one of those events sets recievedCallback. The check and manage actions answer within one call.
 * Slot numbers are built alike in both the save and manage actions: a fixed index or a variable's
 * value, plus the scroll offset of a named menu list. The rules at the end mirror which fields the
 * actions read.
 */
#include "actions/SaveActions.h"

#include <algorithm>

#include "actions/ActionListManager.h"
#include "actions/ActionRegistration.h"
#include "core/GVar.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "core/VariablesManager.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/loader/Checker.h"
#include "input/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/MenuProfilesList.h"
#include "menus/MenuSavesList.h"
#include "menus/PlayerMenus.h"
#include "options/Options.h"
#include "options/OptionsServices.h"
#include "save/SaveSystem.h"

namespace Kelv {

namespace {

// Gives warnings a readable operation name; the return after the switch covers a value that
// matches no enumerator.
std::string_view HandlingName(SaveHandling handling) {
    switch (handling) {
        case SaveHandling::LoadGame: return "LoadGame";
        case SaveHandling::ContinueFromLastSave: return "ContinueFromLastSave";
        case SaveHandling::OverwriteExistingSave: return "OverwriteExistingSave";
        case SaveHandling::SaveNewGame: return "SaveNewGame";
    }
    return "SaveOrLoad";
}

}  // namespace

// ---- services ----

namespace SaveActionServices {

// The sources are asked in order and the first that can answer decides. An active conversation
// locks saving at once; otherwise PlayerMenus gives the final word when it exists, and the
// ActionListManager is asked only without it. With none of them present, saving counts as
// unlocked. The calling action is passed on so that the blocking test can take account of it.
bool IsSavingLocked(const Action* callingAction) {
    if (const PlayerInput* input = ViriZeredoz::playerInput(); input && input->IsInConversation()) return true;
    if (const PlayerMenus* menus = ViriZeredoz::playerMenus()) return menus->IsSavingLocked(callingAction);
    const ActionListManager* lists = ViriZeredoz::actionListManager();
    return lists && lists->IsGameplayBlocked(callingAction);
}

// Turns a visible row into a position in the whole list: with the list scrolled by 5, row 2
// becomes 7 once the caller adds the result. Missing names, a missing menu or an element of
// another type give a warning and 0, so the caller's index stays as it was. The slot is used only
// in the warning text.
int SavesListOffset(const std::string& menuName, const std::string& elementName, const std::string& listKind,
                    const std::string& what, int slot) {
    if (menuName.empty() || elementName.empty()) {
        KelvDebug::LogWarning("No " + listKind + " element referenced when trying to find " + what + " " +
                              engine::FormatInt(slot));
        return 0;
    }
    const PlayerMenus* menus = ViriZeredoz::playerMenus();
    if (const auto* list =
            dynamic_cast<const MenuSavesList*>(menus ? menus->GetElementWithName(menuName, elementName) : nullptr)) {
        return list->offset;
    }
    KelvDebug::LogWarning("Cannot find " + listKind + " element '" + elementName + "' in Menu '" + menuName + "'.");
    return 0;
}

}  // namespace SaveActionServices

// ---- subscriptions ----

void SaveEventSubscriptions::ToSaving(std::function<void()> done) {
    // Clear must come before the flag changes, because it reads the old value of saving to know
    // which pair of events the current handles belong to. Success and failure both call done, so a
    // waiting action is released either way.
    Clear();
    saving = true;
    finish = EventManager::OnFinishSaving.Add([done](const SaveFile*) { done(); });
    fail = EventManager::OnFailSaving.Add([done](int) { done(); });
}

void SaveEventSubscriptions::ToLoading(std::function<void()> done) {
    Clear();
    saving = false;
    finish = EventManager::OnFinishLoading.Add([done] { done(); });
    fail = EventManager::OnFailLoading.Add([done](int) { done(); });
}

// A handle of 0 means not subscribed, so calling this repeatedly, or before any subscription, does
// nothing. Zeroing the handles afterwards keeps a later call from removing them twice.
void SaveEventSubscriptions::Clear() {
    if (saving) {
        if (finish) EventManager::OnFinishSaving.Remove(finish);
        if (fail) EventManager::OnFailSaving.Remove(fail);
    } else {
        if (finish) EventManager::OnFinishLoading.Remove(finish);
        if (fail) EventManager::OnFailLoading.Remove(fail);
    }
    finish = fail = 0;
}

// ---- Save or load ----

ActionSaveHandle::ActionSaveHandle() {
    category = ActionCategory::Save;
    title = "Save or load";
    description = "Saves and loads save-game files";
}

void ActionSaveHandle::AssignValues(ParameterList* parameters) {
    saveIndex = AssignInteger(parameters, saveIndexParameterID, saveIndex);
}

// The first call starts the work and later calls only poll. The flag is cleared before
// PerformSaveOrLoad, since an event raised inside that call, or an early EndNow, sets it; the test
// below then ends the action in the same call. Clearing isRunning at the end lets the action start
// afresh when it is run again.
float ActionSaveHandle::Run() {
    if (!isRunning) {
        isRunning = true;
        recievedCallback = false;
        PerformSaveOrLoad();
    }
    if (recievedCallback) {
        isRunning = false;
        return 0;
    }
    return defaultPauseTime;
}

// After a load the list stops here instead of going on to the next action. This depends only on
// the kind of operation, so a load that failed or could not start stops the list too.
ActionEnd ActionSaveHandle::End(const std::vector<Action*>& actions) {
    if (IsSaving()) return Action::End(actions);
    return GenerateStopActionEnd();
}

void ActionSaveHandle::Reset(ActionList* actionList) {
    // The subscribed callbacks capture this action, so they must be gone before it is reset; a
    // late event would otherwise mark the next run as finished.
    ClearAllEvents();
    Action::Reset(actionList);
}

void ActionSaveHandle::ClearAllEvents() { subscriptions.Clear(); }

void ActionSaveHandle::OnComplete() {
    ClearAllEvents();
    recievedCallback = true;
}

void ActionSaveHandle::EndNow() {
    ClearAllEvents();
    recievedCallback = true;
}

// Each path out of here either hands a request to the SaveSystem, whose events later complete the
// action, or calls EndNow. A new early exit must do one of the two, or Run would wait for an event
// that never comes.
void ActionSaveHandle::PerformSaveOrLoad() {
    ClearAllEvents();
    SaveSystem* saves = ViriZeredoz::saveSystem();
    if (!saves || !ViriZeredoz::eventManager()) {
        KelvDebug::LogWarning(std::string("Could not ") + std::string(HandlingName(saveHandling)) + " - no " +
                              (saves ? "EventManager" : "SaveSystem") + " found.");
        EndNow();
        return;
    }
    if (IsSaving()) {
        // Subscribing comes before the request is issued, so that an event raised during the
        // request itself is not missed.
        subscriptions.ToSaving([this] { OnComplete(); });
    } else {
        subscriptions.ToLoading([this] { OnComplete(); });
        if (doSelectiveLoad) saves->activeSelectiveLoad = selectiveLoad;
    }

    std::string label;
    // The variable is looked up only when a label will be used. Overwriting with customLabel on
    // but updateLabel off, for example, skips it, so an unset varID does no harm there.
    const bool wantsLabel = customLabel && selectSaveType != SelectSaveType::Autosave &&
                            (saveHandling == SaveHandling::SaveNewGame ||
                             (saveHandling == SaveHandling::OverwriteExistingSave && updateLabel));
    if (wantsLabel) {
        GVar* var = GlobalVariables::GetVariable(varID);
        if (!var) {
            KelvDebug::LogWarning("Could not " + std::string(HandlingName(saveHandling)) + " - no variable found.");
            // The selective-load choice was stored on the shared SaveSystem above; dropping it
            // keeps it from leaking into a later load by someone else.
            saves->activeSelectiveLoad.reset();
            EndNow();
            return;
        }
        label = var->GetValue(Options::GetLanguage());
    }

    // A negative saveIndex counts as slot 0. When the slot comes from a variable, that variable's
    // value replaces this one as it stands.
    int i = std::max(0, saveIndex);
    if (saveHandling == SaveHandling::ContinueFromLastSave) {
        saves->ContinueGame();
        return;
    }
    const bool slotKind = saveHandling == SaveHandling::LoadGame || saveHandling == SaveHandling::OverwriteExistingSave;
    if (slotKind && selectSaveType == SelectSaveType::Autosave) {
        if (saveHandling == SaveHandling::LoadGame) {
            saves->LoadAutoSave();
            return;
        }
        // A locked autosave does not return here. It falls through to the saving branch below,
        // where the same lock test fails again, logs the warning and ends the action.
        if (!SaveActionServices::IsSavingLocked(this)) {
            saves->SaveAutoSave();
            return;
        }
    } else {
        if (slotKind && selectSaveType == SelectSaveType::SlotIndexFromVariable) {
            const GVar* var = GlobalVariables::GetVariable(slotVarID);
            if (!var) {
                KelvDebug::LogWarning("Could not get save slot index - no variable found.");
                saves->activeSelectiveLoad.reset();
                EndNow();
                return;
            }
            i = var->IntegerValue();
        }
        // The offset is added to whichever index was chosen: a variable holding 1 with a list
        // scrolled by 3 addresses position 4.
        i += SaveActionServices::SavesListOffset(menuName, elementName, "ProfilesList", "slot slot", i);
    }

    if (IsSaving()) {
        // The lock is tested before either kind of save starts, and no event will follow a refused
        // save, so the action has to be ended by hand.
        if (SaveActionServices::IsSavingLocked(this)) {
            KelvDebug::LogWarning(
                "Cannot save at this time - either blocking ActionLists, a Conversation is active, or saving has "
                "been manually locked.");
            EndNow();
            return;
        }
        if (saveHandling == SaveHandling::SaveNewGame) {
            saves->SaveNewGame(updateLabel, label);
        } else {
            saves->SaveGame(i, -1, false, updateLabel, label);
        }
        return;
    }
    saves->LoadGame(i, -1, false);
}

// ---- Check ----

ActionSaveCheck::ActionSaveCheck() {
    category = ActionCategory::Save;
    title = "Check";
    description = "Queries the number of save files or profiles created, or if saving is possible.";
}

void ActionSaveCheck::AssignValues(ParameterList* parameters) {
    intValue = AssignInteger(parameters, checkParameterID, intValue);
}

// Compares with the value found on the left: a count of 3 with intValue 2 passes MoreThan. An
// unknown condition fails.
bool ActionSaveCheck::CheckCondition(int fieldValue) const {
    switch (intCondition) {
        case IntCondition::EqualTo: return fieldValue == intValue;
        case IntCondition::NotEqualTo: return fieldValue != intValue;
        case IntCondition::LessThan: return fieldValue < intValue;
        case IntCondition::MoreThan: return fieldValue > intValue;
    }
    return false;
}

// Counts go through the comparison above, while the other cases answer directly and ignore
// intCondition. For these, intValue is a slot, an index or an ID instead of a number to compare
// with.
bool ActionSaveCheck::CheckCondition() {
    SaveSystem* saves = ViriZeredoz::saveSystem();
    switch (saveCheck) {
        case SaveCheck::NumberOfSaveGames:
            if (!saves) return CheckCondition(0);
            // The file list is gathered again first, so the count reflects the saves as they are
            // now. Without a SaveSystem the count is taken as 0.
            saves->GatherSaveFiles();
            return CheckCondition(saves->GetNumSaves(includeAutoSaves));
        case SaveCheck::NumberOfProfiles: return CheckCondition(Options::GetNumProfiles());
        case SaveCheck::IsSavingPossible: return !SaveActionServices::IsSavingLocked(this);
        // Without a SaveSystem the slot counts as empty. intValue is given both as index and as
        // ID, and the last argument tells which of them applies.
        case SaveCheck::IsSlotEmpty: return !(saves && saves->DoesSaveExist(intValue, intValue, !checkByElementIndex));
        case SaveCheck::DoesProfileExist: {
            if (!checkByElementIndex) return Options::DoesProfileIDExist(intValue);
            // By element index, the position is shifted by the list's scroll offset, so row 1 of a
            // list scrolled by 3 means profile 4. The list also decides whether the active profile
            // takes part in the numbering; without a list it does.
            int i = std::max(0, intValue);
            bool includeActive = true;
            if (menuName.empty() || elementName.empty()) {
                KelvDebug::LogWarning("No ProfilesList element referenced when trying to delete profile slot " +
                                      engine::FormatInt(i));
            } else if (std::optional<OptionsServices::ProfilesList> list =
                           OptionsServices::FindProfilesList(menuName, elementName)) {
                i += list->offset;
                includeActive = list->showActive;
            } else {
                KelvDebug::LogWarning("Cannot find ProfilesList element '" + elementName + "' in Menu '" + menuName +
                                      "'.");
            }
            return Options::DoesProfileExist(i, includeActive);
        }
        case SaveCheck::DoesProfileNameExist: {
            GVar* var = GlobalVariables::GetVariable(profileVarID);
            if (!var) {
                KelvDebug::LogWarning("Could not check for profile name - no variable found.");
                return false;
            }
            return Options::DoesProfileExist(var->GetValue(Options::GetLanguage()));
        }
    }
    return false;
}

// ---- Manage saves ----

ActionManageSaves::ActionManageSaves() {
    category = ActionCategory::Save;
    title = "Manage saves";
    description = "Renames and deletes save game files.";
}

void ActionManageSaves::AssignValues(ParameterList* parameters) {
    saveIndex = AssignInteger(parameters, saveIndexParameterID, saveIndex);
}

// Finishes in one call whatever happens. Everything that can fail is resolved before the
// SaveSystem is touched, so a missing variable leaves the saves unchanged.
float ActionManageSaves::Run() {
    const std::string operation = manageSaveType == ManageSaveType::RenameSave ? "RenameSave" : "DeleteSave";
    std::string label;
    if (manageSaveType == ManageSaveType::RenameSave) {
        GVar* var = GlobalVariables::GetVariable(varID);
        if (!var) {
            KelvDebug::LogWarning("Could not " + operation + " - no variable found.");
            return 0;
        }
        label = var->GetValue(Options::GetLanguage());
    }
    int i = std::max(0, saveIndex);
    if (selectSaveType == SelectSaveType::SlotIndexFromVariable) {
        const GVar* var = GlobalVariables::GetVariable(slotVarID);
        if (!var) {
            KelvDebug::LogWarning("Could not " + operation + " - no variable found.");
            return 0;
        }
        i = var->IntegerValue();
    }
    // A list that cannot be found is reported, and the index stands: deleting or renaming by
    // position needs no list.
    i += SaveActionServices::SavesListOffset(menuName, elementName, "SavesList", "save slot", i);

    SaveSystem* saves = ViriZeredoz::saveSystem();
    if (!saves) {
        KelvDebug::LogWarning("Could not " + operation + " - no SaveSystem found.");
        return 0;
    }
    // The index is a position among the gathered saves, so the list must be refreshed before it is
    // used to pick one to delete or rename.
    saves->GatherSaveFiles();
    if (manageSaveType == ManageSaveType::DeleteSave) {
        saves->DeleteSave(i, -1, false);
    } else {
        saves->RenameSave(label, i);
    }
    return 0;
}

// ---- rules ----

namespace {

using engine::loader::Checker;

// The first variables manager that knows the ID settles the matter: a wrong type is reported and
// no later manager is asked. If none knows it, or there are no managers, the ID itself is
// reported.
void NeedsGlobal(Checker& check, const char* field, int id, VariableType type, const char* typeName) {
    for (const VariablesManager* vars : check.Assets<VariablesManager>()) {
        const GVar* var = vars->GetVariable(id);
        if (!var) continue;
        if (var->type != type) {
            check.Problem(field, "expected a global " + std::string(typeName) + " variable, variable " +
                                     engine::FormatInt(id) + " is of another type");
        }
        return;
    }
    check.Problem(field,
                  "expected the ID of a global " + std::string(typeName) + " variable, got " + engine::FormatInt(id));
}

// Both names or neither; named, they must name a list of that kind in the menu manager.
template <class List>
void NeedsList(Checker& check, const std::string& menuName, const std::string& elementName, const char* kind) {
    if (menuName.empty() && elementName.empty()) return;
    if (menuName.empty() != elementName.empty()) {
        check.Problem(menuName.empty() ? "menuName" : "elementName",
                      "expected the menu and its list element both named (or neither)");
        return;
    }
    // Each menu manager is checked, so the names must resolve in all of them; data without a menu
    // manager passes. The search ends at the first one lacking the menu.
    for (const MenuManager* manager : check.Assets<MenuManager>()) {
        const Menu* menu = manager->GetMenuWithName(menuName);
        if (!menu) {
            check.Problem("menuName", "expected the title of a menu of the menu manager, got '" + menuName + "'");
            return;
        }
        // The cast yields null both for a missing element and for one of another type, so one
        // message covers the two cases.
        if (!dynamic_cast<const List*>(menu->GetElementWithName(elementName))) {
            check.Problem("elementName", "expected the title of a " + std::string(kind) + " of menu '" + menuName +
                                             "', got '" + elementName + "'");
        }
    }
}

// The label and slot conditions repeat those in PerformSaveOrLoad, so a variable is demanded only
// when running the action would read it. A change to either place needs the same change in the
// other.
void CheckSaveHandle(const ActionSaveHandle& a, Checker& check) {
    const bool slotKind =
        a.saveHandling == SaveHandling::LoadGame || a.saveHandling == SaveHandling::OverwriteExistingSave;
    const bool wantsLabel = a.customLabel && a.selectSaveType != SelectSaveType::Autosave &&
                            (a.saveHandling == SaveHandling::SaveNewGame ||
                             (a.saveHandling == SaveHandling::OverwriteExistingSave && a.updateLabel));
    if (wantsLabel) NeedsGlobal(check, "varID", a.varID, VariableType::String, "String");
    if (slotKind && a.selectSaveType == SelectSaveType::SlotIndexFromVariable) {
        NeedsGlobal(check, "slotVarID", a.slotVarID, VariableType::Integer, "Integer");
    }
    NeedsList<MenuSavesList>(check, a.menuName, a.elementName, "MenuSavesList");
    const bool loading = !a.IsSaving();
    if (loading && a.doSelectiveLoad && !a.selectiveLoad.LoadsEverything()) {
        check.Problem("selectiveLoad", "every load restores all parts of a save; a part switched off is loaded anyway");
    }
}

// Only the two profile checks that read a variable or a list have fields to verify; the remaining
// checks pass unexamined.
void CheckSaveCheck(const ActionSaveCheck& a, Checker& check) {
    if (a.saveCheck == SaveCheck::DoesProfileNameExist) {
        NeedsGlobal(check, "profileVarID", a.profileVarID, VariableType::String, "String");
    }
    if (a.saveCheck == SaveCheck::DoesProfileExist && a.checkByElementIndex) {
        NeedsList<MenuProfilesList>(check, a.menuName, a.elementName, "MenuProfilesList");
    }
}

// A label variable is needed just for renaming, but a slot variable and a named list matter to
// deleting as well.
void CheckManageSaves(const ActionManageSaves& a, Checker& check) {
    if (a.manageSaveType == ManageSaveType::RenameSave) {
        NeedsGlobal(check, "varID", a.varID, VariableType::String, "String");
    }
    if (a.selectSaveType == SelectSaveType::SlotIndexFromVariable) {
        NeedsGlobal(check, "slotVarID", a.slotVarID, VariableType::Integer, "Integer");
    }
    NeedsList<MenuSavesList>(check, a.menuName, a.elementName, "MenuSavesList");
}

}  // namespace

void RegisterSaveActions() {
    // The loader's tables outlive every Engine: rules are added once.
    static const bool rulesAdded = [] {
        RegisterAction<ActionSaveHandle>("ActionSaveHandle").Rule(CheckSaveHandle);
        RegisterAction<ActionSaveCheck>("ActionSaveCheck").Rule(CheckSaveCheck);
        RegisterAction<ActionManageSaves>("ActionManageSaves").Rule(CheckManageSaves);
        return true;
    }();
    (void)rulesAdded;
    // Summaries sit outside the once-only block, so they are set again on each call, while the
    // rules added above are not duplicated.
    RegisterAction<ActionSaveHandle>("ActionSaveHandle")
        .Summary("Save or load: saves to the autosave, a slot or a new save, loads one, or continues the last.");
    RegisterAction<ActionSaveCheck>("ActionSaveCheck")
        .Summary("Check: branches on save or profile counts, whether saving is possible, a slot or a profile.");
    RegisterAction<ActionManageSaves>("ActionManageSaves").Summary("Manage saves: deletes or renames a save.");
}

}  // namespace Kelv
