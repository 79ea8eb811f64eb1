#pragma once
// The menu actions: turn a menu on or off, lock or unlock it, show or hide an element, add or
// remove journal pages, set a journal's page, select an element, set a text box's text, and
// branch on the number of slots an element shows. Menus and elements are found by title
// through PlayerMenus; a title that names nothing warns and the action ends at once.
//
// - "Change state" turns on only manually controlled menus (turn off also interaction menus);
//   with doFade and willWait it waits for the menu's transition.
// - A journal's page is set within 1..pages (a page number of 0 or less opens the first page).

#include <string>

#include <boost/describe/class.hpp>

#include "actions/Action.h"
#include "actions/ActionCheck.h"
#include "actions/VariableActions.h"
#include "engine/Ref.h"

namespace Kelv {

class LocalVariables;
class Menu;

enum class MenuChangeType : int {
    TurnOnMenu = 0,
    TurnOffMenu = 1,
    HideMenuElement = 2,
    ShowMenuElement = 3,
    LockMenu = 4,
    UnlockMenu = 5,
    AddJournalPage = 6,
    RemoveJournalPage = 7,
};
BOOST_DESCRIBE_ENUM(MenuChangeType, TurnOnMenu, TurnOffMenu, HideMenuElement, ShowMenuElement, LockMenu, UnlockMenu,
                    AddJournalPage, RemoveJournalPage)
enum class RemoveJournalPageMethod : int { RemoveSinglePage = 0, RemoveAllPages = 1 };
BOOST_DESCRIBE_ENUM(RemoveJournalPageMethod, RemoveSinglePage, RemoveAllPages)
enum class SetJournalPage : int { FirstPage = 0, LastPage = 1, SetHere = 2 };
BOOST_DESCRIBE_ENUM(SetJournalPage, FirstPage, LastPage, SetHere)
enum class SetMenuInputBoxSource : int { EnteredHere = 0, FromGlobalVariable = 1 };
BOOST_DESCRIBE_ENUM(SetMenuInputBoxSource, EnteredHere, FromGlobalVariable)

class ActionMenuState : public Action {
public:
    MenuChangeType changeType = MenuChangeType::TurnOnMenu;
    RemoveJournalPageMethod removeJournalPageMethod = RemoveJournalPageMethod::RemoveSinglePage;
    std::string menuToChange;
    int menuToChangeParameterID = -1;
    std::string elementToChange;
    int elementToChangeParameterID = -1;
    std::string journalText;
    bool onlyAddNewJournal = false;
    bool doFade = false;
    int lineID = -1;
    int journalPageIndex = -1;
    int journalPageIndexParameterID = -1;
    engine::Ref<LocalVariables> localVariables;

    std::string _menuToChange;
    std::string _elementToChange;

    ActionMenuState();
    KELV_ACTION_CLONE(ActionMenuState)

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(ParameterList* parameters) override;
    float Run() override;
    void Skip() override;
    void RunInstant(Menu& menu);

    std::string GetTranslatableString(int) const { return journalText; }
    int GetTranslationID(int) const { return lineID; }

    BOOST_DESCRIBE_CLASS(ActionMenuState, (Action),
                         (changeType, removeJournalPageMethod, menuToChange, menuToChangeParameterID, elementToChange,
                          elementToChangeParameterID, journalText, onlyAddNewJournal, doFade, lineID, journalPageIndex,
                          journalPageIndexParameterID, localVariables),
                         (), ())
};

class ActionMenuSelect : public Action {
public:
    std::string menuName;
    int menuNameParameterID = -1;
    std::string elementName;
    int elementNameParameterID = -1;
    int slotIndex = 0;
    int slotIndexParameterID = -1;
    bool selectFirstVisible = false;

    ActionMenuSelect();
    KELV_ACTION_CLONE(ActionMenuSelect)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionMenuSelect, (Action),
                         (menuName, menuNameParameterID, elementName, elementNameParameterID, slotIndex,
                          slotIndexParameterID, selectFirstVisible),
                         (), ())
};

class ActionMenuJournal : public Action {
public:
    std::string menuToChange;
    int menuToChangeParameterID = -1;
    std::string elementToChange;
    int elementToChangeParameterID = -1;
    SetJournalPage setJournalPage = SetJournalPage::FirstPage;
    int pageNumber = 1;
    int pageNumberParameterID = -1;

    ActionMenuJournal();
    KELV_ACTION_CLONE(ActionMenuJournal)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionMenuJournal, (Action),
                         (menuToChange, menuToChangeParameterID, elementToChange, elementToChangeParameterID,
                          setJournalPage, pageNumber, pageNumberParameterID),
                         (), ())
};

class ActionMenuSetInputBox : public Action {
public:
    std::string menuName;
    int menuNameParameterID = -1;
    std::string elementName;
    int elementNameParameterID = -1;
    std::string newLabel;
    int newLabelParameterID = -1;
    SetMenuInputBoxSource setMenuInputBoxSource = SetMenuInputBoxSource::EnteredHere;
    int varID = 0;
    int varParameterID = -1;

    ActionMenuSetInputBox();
    KELV_ACTION_CLONE(ActionMenuSetInputBox)

    void AssignValues(ParameterList* parameters) override;
    float Run() override;

    BOOST_DESCRIBE_CLASS(ActionMenuSetInputBox, (Action),
                         (menuName, menuNameParameterID, elementName, elementNameParameterID, newLabel,
                          newLabelParameterID, setMenuInputBoxSource, varID, varParameterID),
                         (), ())
};

class ActionMenuSlotCheck : public ActionCheck {
public:
    std::string menuToCheck;
    int menuToCheckParameterID = -1;
    std::string elementToCheck;
    int elementToCheckParameterID = -1;
    int numToCheck = 0;
    int numToCheckParameterID = -1;
    IntCondition intCondition = IntCondition::EqualTo;

    ActionMenuSlotCheck();
    KELV_ACTION_CLONE(ActionMenuSlotCheck)

    void AssignValues(ParameterList* parameters) override;
    bool CheckCondition() override;

    BOOST_DESCRIBE_CLASS(ActionMenuSlotCheck, (ActionCheck),
                         (menuToCheck, menuToCheckParameterID, elementToCheck, elementToCheckParameterID, numToCheck,
                          numToCheckParameterID, intCondition),
                         (), ())
};

// Registers the menu actions and their data rules (menu and element titles that name nothing).
void RegisterMenuActions();

}  // namespace Kelv
