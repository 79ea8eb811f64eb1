/*
 * Carries out the menu actions: changing a menu's state, selecting an element, turning a journal
 * to a page, filling an input box and comparing an element's slot count. AssignValues first
 * replaces the fields from parameters; Run or CheckCondition then finds the menu or element by
 * title through the player menus, so no menu pointer is kept between runs. ActionMenuState is the
 * one that can take time, waiting for a fade, and it also has a Skip that applies the end result
 * directly. The registration at the end attaches rules that check fixed titles against the
 * designed menus.
 */
#include "actions/MenuActions.h"

#include <algorithm>

#include "actions/ActionList.h"
#include "actions/ActionRegistration.h"
#include "core/DodEduz.h"
#include "core/GlobalVariables.h"
#include "core/KelvDebug.h"
#include "core/LocalVariables.h"
#include "core/ViriZeredoz.h"
#include "engine/Scene.h"
#include "menus/Document.h"
#include "menus/Menu.h"
#include "menus/MenuInput.h"
#include "menus/MenuJournal.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "options/Options.h"

namespace Kelv {

namespace {

// Null means either that there are no player menus or that none has this title; callers treat both
// the same way.
Menu* FindMenu(const std::string& title) {
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    return menus ? menus->GetMenuWithName(title) : nullptr;
}

MenuElement* FindElement(const std::string& menuTitle, const std::string& elementTitle) {
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    return menus ? menus->GetElementWithName(menuTitle, elementTitle) : nullptr;
}

void NotJournal(const MenuElement& element) { KelvDebug::LogWarning(element.title + " is not a journal!"); }

}  // namespace

// ---- Change state ----

ActionMenuState::ActionMenuState() {
    category = ActionCategory::Menu;
    title = "Change state";
}

// Finds the local variables that AssignValues needs for converting tokens in titles. The first
// LocalVariables in the list's own scene wins, and the global ones from ViriZeredoz fill in when
// that scene has none. Without an action list, a reference that is already set is kept.
void ActionMenuState::AssignParentList(ActionList* actionList) {
    if (actionList) {
        // Cleared first, so that a reference from an earlier list's scene cannot survive when this
        // scene has no local variables.
        localVariables.Reset();
        if (const engine::Scene* scene = actionList->gameObject().scene()) {
            const std::vector<LocalVariables*> found = engine::FindObjectsOfType<LocalVariables>(scene);
            if (!found.empty()) localVariables = found.front();
        }
    }
    if (!localVariables) localVariables = ViriZeredoz::localVariables();
    Action::AssignParentList(actionList);
}

void ActionMenuState::AssignValues(ParameterList* parameters) {
    menuToChange = AssignString(parameters, menuToChangeParameterID, menuToChange);
    elementToChange = AssignString(parameters, elementToChangeParameterID, elementToChange);
    journalPageIndex = AssignInteger(parameters, journalPageIndexParameterID, journalPageIndex);
    const int language = Options::GetLanguage();
    // Conversion comes after the parameter replacement because a parameter's text may itself hold
    // tokens. The results go into separate fields: menuToChange and elementToChange keep their
    // tokens, so the next run converts them again with the values of that moment.
    _menuToChange = DodEduz::ConvertTokens(menuToChange, language, localVariables.Get(), parameters);
    _elementToChange = DodEduz::ConvertTokens(elementToChange, language, localVariables.Get(), parameters);
}

// Works in two calls when it waits: the first changes the menu and returns the fade time with
// isRunning still set, the second only clears isRunning and returns 0. Each path that does not
// wait must clear isRunning itself, or the next run would be taken for the end of a wait and do
// nothing.
float ActionMenuState::Run() {
    if (isRunning) {
        isRunning = false;
        return 0;
    }
    isRunning = true;
    Menu* menu = FindMenu(_menuToChange);
    if (!menu) {
        // An empty title ends quietly. The warning quotes the title before token conversion, which
        // is the text found in the design data.
        if (!menuToChange.empty()) KelvDebug::LogWarning("Could not find menu of name '" + menuToChange + "'");
        isRunning = false;
        return 0;
    }
    switch (changeType) {
        case MenuChangeType::TurnOnMenu:
            if (!menu->IsManualControlled()) {
                KelvDebug::LogWarning(
                    "Can only turn on Menus with an Appear Type of Manual, OnInputKey, OnContainer or OnViewDocument - "
                    "did you mean 'Unlock Menu'?");
                isRunning = false;
                return 0;
            }
            // A false result means there is no change to wait for, so the action ends here even
            // with willWait on.
            if (!menu->TurnOn(doFade)) {
                isRunning = false;
                return 0;
            }
            break;
        case MenuChangeType::TurnOffMenu:
            // Turning off also accepts OnInteraction menus, which turning on refuses.
            if (!menu->IsManualControlled() && menu->appearType != AppearType::OnInteraction) {
                KelvDebug::LogWarning(
                    "Can only turn off Menus with an Appear Type of Manual, OnInputKey, OnContainer or OnViewDocument "
                    "- did you mean 'Lock Menu'?");
                isRunning = false;
                return 0;
            }
            if (!menu->TurnOff(doFade)) {
                isRunning = false;
                return 0;
            }
            break;
        case MenuChangeType::LockMenu:
            // Locking also takes the menu off the screen, with a fade or at once. The result of
            // TurnOff is not looked at, so the menu becomes locked whatever it reports.
            if (doFade) {
                menu->TurnOff(true);
            } else {
                menu->ForceOff(false);
            }
            menu->isLocked = true;
            break;
        default:
            // The remaining change types have no fade and return before the wait below.
            RunInstant(*menu);
            isRunning = false;
            return 0;
    }
    // With doFade and willWait on and a fadeSpeed of 0.5, this returns 0.5 and leaves isRunning
    // set for the second call. With either flag off, the fade may still play but the action ends
    // now.
    if (doFade && willWait) return menu->fadeSpeed;
    isRunning = false;
    return 0;
}

// Brings the menu to the state Run would lead to, without fades, waits or the warnings about
// appear types. It uses the titles converted by AssignValues, so that has to come first here too.
void ActionMenuState::Skip() {
    Menu* menu = FindMenu(_menuToChange);
    if (!menu) return;
    switch (changeType) {
        case MenuChangeType::TurnOnMenu:
            // Other appear types are left as they are when skipping, without a warning.
            if (menu->appearType == AppearType::Manual || menu->appearType == AppearType::OnInputKey) menu->TurnOn(false);
            break;
        case MenuChangeType::TurnOffMenu:
            // Unlike turning on, this includes OnContainer menus.
            if (menu->appearType == AppearType::Manual || menu->appearType == AppearType::OnInputKey ||
                menu->appearType == AppearType::OnContainer) {
                menu->ForceOff(false);
            }
            break;
        case MenuChangeType::LockMenu:
            // Locks and hides at once, whatever doFade says.
            menu->isLocked = true;
            menu->ForceOff(false);
            break;
        default: RunInstant(*menu); break;
    }
}

// The part shared by Run and Skip: changes that are complete in one step. The caller has already
// found the menu, and the element is looked up here by its converted title.
void ActionMenuState::RunInstant(Menu& menu) {
    switch (changeType) {
        case MenuChangeType::HideMenuElement:
        case MenuChangeType::ShowMenuElement: {
            MenuElement* element = menu.GetElementWithName(_elementToChange);
            if (!element) {
                KelvDebug::LogWarning("Could not find element of name '" + elementToChange + "' on menu '" +
                                      menuToChange + "'");
                return;
            }
            // One case serves both directions: ShowMenuElement passes true, HideMenuElement false.
            element->SetVisible(changeType == MenuChangeType::ShowMenuElement);
            PlayerMenus* menus = ViriZeredoz::playerMenus();
            // An input box being hidden has to give up its selection; one being shown has none to
            // lose.
            if (menus && changeType == MenuChangeType::HideMenuElement) menus->DeselectInputBox(element);
            // The order matters: the visible elements are reset after the flag has changed, the
            // menu is recalculated from them, and only then is a first selected element sought.
            menu.ResetVisibleElements();
            menu.Recalculate();
            if (menus) menus->FindFirstSelectedElement();
            return;
        }
        // Only lifts the lock; the menu is not turned on by this.
        case MenuChangeType::UnlockMenu: menu.isLocked = false; return;
        case MenuChangeType::AddJournalPage:
        case MenuChangeType::RemoveJournalPage: {
            MenuElement* element = menu.GetElementWithName(_elementToChange);
            if (!element) {
                KelvDebug::LogWarning("Could not find menu element of name '" + elementToChange + "' inside '" +
                                      menuToChange + "'");
                return;
            }
            // Tested before the element's type, so missing text is reported even when the element
            // is not a journal. Removing a page needs no text.
            if (changeType == MenuChangeType::AddJournalPage && journalText.empty()) {
                KelvDebug::LogWarning("No journal text to add!");
                return;
            }
            // The lookup returns any kind of element, so the cast is what proves that this one has
            // pages.
            auto* journal = dynamic_cast<MenuJournal*>(element);
            if (!journal) {
                NotJournal(*element);
                return;
            }
            if (changeType == MenuChangeType::AddJournalPage) {
                // journalPageIndex serves both directions: it goes to AddPage here and to
                // RemovePage below, while RemoveAllPages has no use for it.
                journal->AddPage(JournalPage(lineID, journalText), onlyAddNewJournal, journalPageIndex);
                // The page has already been added at this point, so a lineID of -1 warns but does
                // not stop it from being shown.
                if (lineID == -1) {
                    KelvDebug::LogWarning(
                        "The new Journal page has no ID number, and will not be included in save game files - this "
                        "can be corrected by clicking 'Gather text' in the Speech Manager");
                }
            } else if (removeJournalPageMethod == RemoveJournalPageMethod::RemoveAllPages) {
                journal->RemoveAllPages();
            } else {
                journal->RemovePage(journalPageIndex);
            }
            menu.Recalculate();
            return;
        }
        // Run and Skip handle these three themselves and never pass them on, so there is nothing
        // to do.
        case MenuChangeType::TurnOnMenu:
        case MenuChangeType::TurnOffMenu:
        case MenuChangeType::LockMenu: return;
    }
}

// ---- Select element ----

ActionMenuSelect::ActionMenuSelect() {
    category = ActionCategory::Menu;
    title = "Select element";
}

void ActionMenuSelect::AssignValues(ParameterList* parameters) {
    menuName = AssignString(parameters, menuNameParameterID, menuName);
    elementName = AssignString(parameters, elementNameParameterID, elementName);
    slotIndex = AssignInteger(parameters, slotIndexParameterID, slotIndex);
}

// A missing menu ends the action without a warning, unlike in the other actions here.
float ActionMenuSelect::Run() {
    Menu* menu = menuName.empty() ? nullptr : FindMenu(menuName);
    if (!menu) return 0;
    // selectFirstVisible wins over a given element name. With it off and no name, the selection
    // stays as it was.
    if (selectFirstVisible) {
        menu->SelectFirstElement();
    } else if (!elementName.empty()) {
        menu->Select(elementName, slotIndex);
    }
    return 0;
}

// ---- Set Journal page ----

ActionMenuJournal::ActionMenuJournal() {
    category = ActionCategory::Menu;
    title = "Set Journal page";
}

void ActionMenuJournal::AssignValues(ParameterList* parameters) {
    menuToChange = AssignString(parameters, menuToChangeParameterID, menuToChange);
    elementToChange = AssignString(parameters, elementToChangeParameterID, elementToChange);
    pageNumber = AssignInteger(parameters, pageNumberParameterID, pageNumber);
}

float ActionMenuJournal::Run() {
    MenuElement* element = FindElement(menuToChange, elementToChange);
    if (!element) {
        KelvDebug::LogWarning("Could not find menu element of name '" + elementToChange + "' inside '" +
                              menuToChange + "'");
        return 0;
    }
    auto* journal = dynamic_cast<MenuJournal*>(element);
    if (!journal) {
        NotJournal(*element);
        return 0;
    }
    const int pages = journal->GetTotalNumberOfPages();
    // An empty journal keeps its showPage. The exit is also needed for the clamp below, which
    // requires its upper bound to be no less than 1.
    if (pages <= 0) return 0;
    // Pages count from 1. In a journal of 5 pages, LastPage shows 5, and SetHere with pageNumber 9
    // shows 5 as well.
    switch (setJournalPage) {
        case SetJournalPage::FirstPage: journal->showPage = 1; break;
        case SetJournalPage::LastPage: journal->showPage = pages; break;
        // A page number of 0 or less opens the first page, never a blank one.
        case SetJournalPage::SetHere: journal->showPage = std::clamp(pageNumber, 1, pages); break;
    }
    return 0;
}

// ---- Set Input box text ----

ActionMenuSetInputBox::ActionMenuSetInputBox() {
    category = ActionCategory::Menu;
    title = "Set Input box text";
    description = "Replaces the text within an Input box element.";
}

// Both sources are prepared, the text and the variable ID; Run picks one by setMenuInputBoxSource.
void ActionMenuSetInputBox::AssignValues(ParameterList* parameters) {
    menuName = AssignString(parameters, menuNameParameterID, menuName);
    elementName = AssignString(parameters, elementNameParameterID, elementName);
    newLabel = AssignString(parameters, newLabelParameterID, newLabel);
    varID = AssignVariableID(parameters, varParameterID, varID);
}

float ActionMenuSetInputBox::Run() {
    if (menuName.empty() || elementName.empty()) return 0;
    MenuElement* element = FindElement(menuName, elementName);
    // Casting a null element gives null again, so the one check below covers both a title that is
    // not found and an element that is not an input box.
    auto* input = dynamic_cast<MenuInput*>(element);
    if (!input) {
        KelvDebug::LogWarning("Cannot find Element '" + elementName + "' within Menu '" + menuName + "'");
        return 0;
    }
    // The variable is read during Run, so the box gets the value it has at that moment.
    input->SetLabel(setMenuInputBoxSource == SetMenuInputBoxSource::EnteredHere
                        ? newLabel
                        : GlobalVariables::GetStringValue(varID, true, 0));
    return 0;
}

// ---- Check num slots ----

ActionMenuSlotCheck::ActionMenuSlotCheck() {
    category = ActionCategory::Menu;
    title = "Check num slots";
    description = "Queries the number of slots on a given menu element.";
}

void ActionMenuSlotCheck::AssignValues(ParameterList* parameters) {
    menuToCheck = AssignString(parameters, menuToCheckParameterID, menuToCheck);
    elementToCheck = AssignString(parameters, elementToCheckParameterID, elementToCheck);
    numToCheck = AssignInteger(parameters, numToCheckParameterID, numToCheck);
}

// A missing element gives false for each condition, NotEqualTo included. With 3 slots and
// numToCheck 5, LessThan and NotEqualTo hold, while EqualTo and MoreThan do not.
bool ActionMenuSlotCheck::CheckCondition() {
    const MenuElement* element = FindElement(menuToCheck, elementToCheck);
    if (!element) return false;
    switch (intCondition) {
        case IntCondition::EqualTo: return element->numSlots == numToCheck;
        case IntCondition::NotEqualTo: return element->numSlots != numToCheck;
        case IntCondition::LessThan: return element->numSlots < numToCheck;
        case IntCondition::MoreThan: return element->numSlots > numToCheck;
    }
    // Reached only when intCondition holds a number outside the four named values.
    return false;
}

// ---- registration and data rules ----

namespace {

using engine::loader::Checker;

// A title with tokens or from a parameter is only known at run time.
bool KnownAtCheck(const std::string& title, int parameterID) {
    // An empty title counts as unknown too, so a field left blank is not reported.
    return parameterID < 0 && !title.empty() && title.find('[') == std::string::npos;
}

// The designed menu of that title in the game's menu manager, or null (with the problem).
const Menu* CheckedMenu(Checker& check, const char* field, const std::string& title, int parameterID) {
    // This null comes without a problem, unlike the one at the end, because nothing can be said
    // about the title yet.
    if (!KnownAtCheck(title, parameterID)) return nullptr;
    const std::vector<const MenuManager*> managers = check.Assets<MenuManager>();
    // One manager that has the title is enough. If there is no manager at all, each fixed title is
    // reported.
    for (const MenuManager* manager : managers) {
        if (const Menu* menu = manager->GetMenuWithName(title)) return menu;
    }
    check.Problem(field, "expected the title of a menu of the menu manager, got '" + title + "'");
    return nullptr;
}

// A null menu passes silently: CheckedMenu has either reported it already or could not know it,
// and a second problem about its element would only mislead.
void CheckedElement(Checker& check, const char* field, const Menu* menu, const std::string& title, int parameterID) {
    if (!menu || !KnownAtCheck(title, parameterID) || menu->GetElementWithName(title)) return;
    check.Problem(field, "expected the title of an element of menu '" + menu->title + "', got '" + title + "'");
}

}  // namespace

// The rules see the data as designed, before any parameter is applied, which is why each title is
// passed along with its parameter ID.
void RegisterMenuActions() {
    RegisterAction<ActionMenuState>("ActionMenuState")
        .Summary("Turns a menu on or off, locks or unlocks it, shows or hides an element, or changes a journal.")
        .Rule([](const ActionMenuState& a, Checker& check) {
            const Menu* menu = CheckedMenu(check, "menuToChange", a.menuToChange, a.menuToChangeParameterID);
            // Only these four types read elementToChange, so a title left over from another type
            // is not reported.
            const bool usesElement = a.changeType == MenuChangeType::HideMenuElement ||
                                     a.changeType == MenuChangeType::ShowMenuElement ||
                                     a.changeType == MenuChangeType::AddJournalPage ||
                                     a.changeType == MenuChangeType::RemoveJournalPage;
            if (usesElement) {
                CheckedElement(check, "elementToChange", menu, a.elementToChange, a.elementToChangeParameterID);
            }
            // The same condition that makes Run refuse with a warning, found here before the game
            // is played. It needs the menu itself, so it is skipped when the title is not fixed.
            if (menu && a.changeType == MenuChangeType::TurnOnMenu && !menu->IsManualControlled()) {
                check.Problem("changeType", "expected a menu that is turned on by hand (Manual, OnInputKey, "
                                            "OnContainer or OnViewDocument) to turn on, got menu '" +
                                                menu->title + "'");
            }
        });
    RegisterAction<ActionMenuSelect>("ActionMenuSelect")
        .Summary("Selects a menu element for keys and controllers.")
        .Rule([](const ActionMenuSelect& a, Checker& check) {
            const Menu* menu = CheckedMenu(check, "menuName", a.menuName, a.menuNameParameterID);
            // With selectFirstVisible on, Run ignores the element name, so its title is not
            // checked.
            if (!a.selectFirstVisible) CheckedElement(check, "elementName", menu, a.elementName, a.elementNameParameterID);
        });
    RegisterAction<ActionMenuJournal>("ActionMenuJournal")
        .Summary("Opens a journal at its first, its last or a given page.")
        .Rule([](const ActionMenuJournal& a, Checker& check) {
            const Menu* menu = CheckedMenu(check, "menuToChange", a.menuToChange, a.menuToChangeParameterID);
            // Confirms only that the element exists; whether it is a journal is decided by the
            // cast in Run.
            CheckedElement(check, "elementToChange", menu, a.elementToChange, a.elementToChangeParameterID);
        });
    RegisterAction<ActionMenuSetInputBox>("ActionMenuSetInputBox")
        .Summary("Replaces the text within an Input box element.")
        .Rule([](const ActionMenuSetInputBox& a, Checker& check) {
            const Menu* menu = CheckedMenu(check, "menuName", a.menuName, a.menuNameParameterID);
            // As with journals, the element's type is left to Run.
            CheckedElement(check, "elementName", menu, a.elementName, a.elementNameParameterID);
        });
    RegisterAction<ActionMenuSlotCheck>("ActionMenuSlotCheck")
        .Summary("Queries the number of slots on a given menu element.")
        .Rule([](const ActionMenuSlotCheck& a, Checker& check) {
            const Menu* menu = CheckedMenu(check, "menuToCheck", a.menuToCheck, a.menuToCheckParameterID);
            CheckedElement(check, "elementToCheck", menu, a.elementToCheck, a.elementToCheckParameterID);
        });
}

}  // namespace Kelv
