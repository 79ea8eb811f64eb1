/*
 * Registers the menu components, the MenuManager asset and the menu elements with the engine,
 * together with the rules that check designed data. The MenuManager rule enters CheckMenuManager,
 * which walks the menus and hands their elements to CheckElement, which in turn uses CheckIcon for
 * pictures. The checks change nothing in the menus; they report through the Checker and carry on,
 * so one run can list several problems. Links from one menu to another are checked in
 * CheckMenuManager, as CheckElement sees just one menu.
 */
#include "menus/MenusTypes.h"

#include <set>
#include <string>

#include "actions/ActionListAsset.h"
#include "core/KelvRegistration.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Font.h"
#include "engine/media/Texture.h"
#include "menus/Menu.h"
#include "menus/MenuButton.h"
#include "menus/MenuCycle.h"
#include "menus/MenuDialogList.h"
#include "menus/MenuElementRegistration.h"
#include "menus/MenuElementRules.h"
#include "menus/MenuInput.h"
#include "menus/MenuJournal.h"
#include "menus/MenuGraphic.h"
#include "menus/MenuLabel.h"
#include "menus/MenuLink.h"
#include "menus/MenuManager.h"
#include "menus/MenuPreview.h"
#include "menus/MenuSlider.h"
#include "menus/MenuSystem.h"
#include "menus/MenuToggle.h"
#include "menus/MenuTimer.h"
#include "menus/PlayerMenus.h"
#include "menus/RuntimeDocuments.h"

namespace Kelv {

namespace {

using engine::loader::Checker;

// Checks the sheet of an animated icon; the numbers of a still one are left unchecked. Wants at
// least one column, row and frame, and no more frames than the sheet has cells.
void CheckIcon(const CursorIconBase& icon, Checker& check) {
    if (!icon.isAnimated) return;
    Checker::Scope scope(check, "graphic");
    if (icon.numCols < 1) check.Problem("numCols", "expected at least 1 column, got " + std::to_string(icon.numCols));
    if (icon.numRows < 1) check.Problem("numRows", "expected at least 1 row, got " + std::to_string(icon.numRows));
    if (icon.numFrames < 1) {
        // The cell count is compared only when columns, rows and frames are all at least 1, so a
        // bad column count does not raise a frame problem as well. With 4 columns and 2 rows, 8
        // frames pass and 9 are reported.
        check.Problem("numFrames", "expected at least 1 frame, got " + std::to_string(icon.numFrames));
    } else if (icon.numCols >= 1 && icon.numRows >= 1 && icon.numFrames > icon.numCols * icon.numRows) {
        check.Problem("numFrames", "expected at most " + std::to_string(icon.numCols * icon.numRows) +
                                       " frames on a sheet of " + std::to_string(icon.numCols) + " x " +
                                       std::to_string(icon.numRows) + ", got " + std::to_string(icon.numFrames));
    }
}

// Checks one element against its own menu. elementIDs is shared by the calls for one menu, so the
// caller must start each menu with an empty set.
void CheckElement(const Menu& menu, const MenuElement& element, std::set<int>& elementIDs, Checker& check) {
    // The second value of insert is false when the ID is already in the set, so the later element
    // with an ID is reported, not the first.
    if (!elementIDs.insert(element.ID).second) {
        check.Problem("ID", "expected an element ID unique in menu '" + menu.title + "', got " +
                                std::to_string(element.ID) + " twice");
    }
    // The width is checked for the Grid orientation alone; elsewhere a 0 passes.
    if (element.gridWidth < 1 && element.orientation == ElementOrientation::Grid) {
        check.Problem("gridWidth", "expected at least 1, got " + std::to_string(element.gridWidth));
    }
    if (const auto* graphic = dynamic_cast<const MenuGraphic*>(&element)) CheckIcon(graphic->graphic, check);
    const auto* button = dynamic_cast<const MenuButton*>(&element);
    if (!button) return;
    // Both click types act on another element of this menu, which inventoryBoxTitle must name.
    const bool shifts = button->buttonClickType == Kelv_ButtonClickType::OffsetElementSlot ||
                        button->buttonClickType == Kelv_ButtonClickType::OffsetJournal;
    if (shifts && !menu.GetElementWithName(button->inventoryBoxTitle)) {
        check.Problem("inventoryBoxTitle", "expected the title of an element of menu '" + menu.title + "', got '" +
                                               button->inventoryBoxTitle + "'");
    }
    if (button->backToOpener && button->buttonClickType != Kelv_ButtonClickType::Crossfade) {
        check.Problem("backToOpener", "expected buttonClickType 1 (Crossfade) for a button that goes back, got " +
                                          std::to_string(static_cast<int>(button->buttonClickType)));
    }
    if (button->buttonClickType == Kelv_ButtonClickType::SimulateInput && button->inputAxis.empty()) {
        check.Problem("inputAxis", "expected the name of an input to simulate");
    }
}

void CheckMenuManager(const MenuManager& manager, Checker& check) {
    // An empty titleMenu is allowed: PlayerMenus::OpenTitleMenu returns early on it and opens
    // nothing.
    if (!manager.titleMenu.empty() && !manager.GetMenuWithName(manager.titleMenu)) {
        check.Problem("titleMenu", "expected the title of a menu of the menu manager, got '" + manager.titleMenu + "'");
    }
    Checker::Scope menusScope(check, "menus");
    // Menu IDs and titles must be unique across the manager, because PlayerMenus finds menus by
    // title and restores saved state by ID, taking the first match each time.
    std::set<int> menuIDs;
    std::set<std::string> titles;
    for (std::size_t i = 0; i < manager.menus.size(); ++i) {
        const Menu& menu = manager.menus[i];
        // The scopes last until the end of their block, so a problem is raised inside the menu's
        // index and, for elements, inside the element's index too.
        Checker::Scope menuScope(check, i);
        if (menu.title.empty()) check.Problem("title", "expected a menu title, got an empty text");
        if (!titles.insert(menu.title).second) {
            check.Problem("title", "expected a menu title unique in the menu manager, got '" + menu.title + "' twice");
        }
        if (!menuIDs.insert(menu.id).second) {
            check.Problem("id",
                          "expected a menu ID unique in the menu manager, got " + std::to_string(menu.id) + " twice");
        }
        // An empty name is fine; a filled one must name an element of this very menu.
        if (!menu.firstSelectedElement.empty() && !menu.GetElementWithName(menu.firstSelectedElement)) {
            check.Problem("firstSelectedElement", "expected the title of an element of menu '" + menu.title +
                                                      "', got '" + menu.firstSelectedElement + "'");
        }
        // Without a key the OnInputKey case in PlayerMenus::ApplyAppearRule breaks off early, so
        // no key press could open or close the menu.
        if (menu.appearType == AppearType::OnInputKey && menu.toggleKey.empty()) {
            check.Problem("toggleKey", "expected the named input that toggles this OnInputKey menu");
        }
        Checker::Scope elementsScope(check, "elements");
        std::set<int> elementIDs;
        for (std::size_t e = 0; e < menu.elements.size(); ++e) {
            Checker::Scope elementScope(check, e);
            // A null element is reported and skipped, since CheckElement takes a reference.
            if (!menu.elements[e]) {
                check.Problem("", "expected a menu element, got null");
                continue;
            }
            CheckElement(menu, *menu.elements[e], elementIDs, check);
            const auto* button = dynamic_cast<const MenuButton*>(menu.elements[e].get());
            // Checked here and not in CheckElement, since the target may be any menu of the
            // manager.
            if (button && button->buttonClickType == Kelv_ButtonClickType::Crossfade &&
                !manager.GetMenuWithName(button->switchMenuTitle)) {
                check.Problem("switchMenuTitle", "expected the title of a menu of the menu manager, got '" +
                                                     button->switchMenuTitle + "'");
            }
        }
    }
}

}  // namespace

// Each registration pairs a C++ type with the name given as text; changing that text would break
// data that names the type by it.
void RegisterMenusTypes() {
    EnsureCoreResetHooks();
    RegisterKelvComponent<PlayerMenus>("PlayerMenus").Summary("The running menus: appear rules, clicks, drawing.");
    RegisterKelvComponent<MenuSystem>("MenuSystem").Summary("The scene's hook into menus turning on and clicks.");
    RegisterKelvComponent<MenuPreview>("MenuPreview").Summary("The editor-side menu preview (kept for scenes that name it; not built).");
    RegisterKelvComponent<RuntimeDocuments>("RuntimeDocuments").Summary("The documents the player has collected, the open one and their remembered pages.");
    RegisterKelvAsset<MenuManager>("MenuManager")
        .Summary("The designed menus, back to front.")
        .Rule([](const MenuManager& manager, Checker& check) { CheckMenuManager(manager, check); });
    RegisterKelvComponent<MenuLink>("MenuLink")
        .Summary("Makes a scene object click a menu element (Interact) and show its label.")
        .Method("Interact", &MenuLink::Interact)
        .Rule([](const MenuLink& link, Checker& check) {
            // Without a menu name there is nothing to look up, and a name with '[' in it is left
            // unchecked.
            if (link.menuName.empty() || link.menuName.find('[') != std::string::npos) return;
            const Menu* menu = nullptr;
            // Searches the menu managers among the assets and stops at the first that has the
            // menu. The assignment inside the condition keeps the match for the checks below.
            for (const MenuManager* manager : check.Assets<MenuManager>()) {
                if ((menu = manager->GetMenuWithName(link.menuName))) break;
            }
            if (!menu) {
                check.Problem("menuName", "expected the title of a menu of the menu manager, got '" + link.menuName + "'");
            } else if (!link.elementName.empty() && !menu->GetElementWithName(link.elementName)) {
                // Reached only when the menu exists; an empty elementName is accepted.
                check.Problem("elementName", "expected the title of an element of menu '" + menu->title + "', got '" +
                                                 link.elementName + "'");
            }
        });
    RegisterMenuElement<MenuButton>("MenuButton").Summary("A slot that acts when tapped.");
    RegisterMenuElement<MenuLabel>("MenuLabel").Summary("A slot that shows a text.");
    RegisterMenuElement<MenuToggle>("MenuToggle")
        .Summary("An on/off switch bound to the subtitles, a Boolean variable or the game's code.")
        .Rule(&MenuElementRules::Toggle);
    RegisterMenuElement<MenuSlider>("MenuSlider")
        .Summary("A value slider bound to a volume, a Float variable or the game's code.")
        .Rule(&MenuElementRules::Slider);
    RegisterMenuElement<MenuCycle>("MenuCycle")
        .Summary("Steps through choices: the language, an Integer variable or the game's own.")
        .Rule(&MenuElementRules::Cycle);
    RegisterMenuElement<MenuInput>("MenuInput").Summary("A text box.").Rule(&MenuElementRules::Input);
    RegisterMenuElement<MenuJournal>("MenuJournal")
        .Summary("One page at a time of a notebook, another journal or the open document.")
        .Rule(&MenuElementRules::Journal);
    RegisterMenuElement<MenuDialogList>("MenuDialogList")
        .Summary("The options of the conversation being shown, one per slot.")
        .Rule(&MenuElementRules::DialogList);
    RegisterMenuElement<MenuGraphic>("MenuGraphic").Summary("A slot that shows a picture, animated from a sheet or not.");
    RegisterMenuElement<MenuTimer>("MenuTimer").Summary("A bar that fills with a timer's or the loading's progress.");
}

}  // namespace Kelv
