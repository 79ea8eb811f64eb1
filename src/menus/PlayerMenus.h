#pragma once
// PlayerMenus: the running menus. It copies the menu manager's menus into runtime menus
// (RebuildMenus), turns them on and off every frame by their appear rules (UpdateAllMenus),
// routes clicks to their elements (CheckForInput), draws the framework-drawn ones (DrawMenus)
// and saves which menus are locked and shown and which elements are visible.
//
// Decided:
// - The menu pass and clicks skip only the service's first frame (counted in frames, not by
//   game time being 0), so a game that starts paused by an enabledOnStart pause menu still
//   updates and clicks its menus.
// - While a scene loads only the WhileLoading menus update and draw (UpdateLoadingMenus).
// - Clicks: the custom menus from last to first, then the runtime menus from last to first; the
//   first slot under the pointer takes the click (the click state is reset before the menu's
//   clickability is tested, so a non-clickable menu on top still swallows the tap), and routing
//   stops there.
// - Passes walk the lists by index and re-read their size each step, since a click or a turned
//   on menu may run a list that turns menus on or off or rebuilds them; a rebuild during a pass
//   ends that pass.
// - Pointers to menus and elements kept across frames are MenuHandle/ElementHandle: a rebuild
//   (or the end of this service) empties them.
// - A framework-drawn menu that is on (and takes clicks) covers the UI canvases below it: an
//   invisible shield on a canvas in front of every other takes the UI's raycast over the menu,
//   so a tap on the menu never also presses a canvas button of the room under it.
// - Keys and controllers drive one menu a frame: the front-most framework-drawn menu that is on
//   and takes clicks, while the game is paused or shows dialogue options, always with the
//   KeyboardOrController input method, and in gameplay when the player input allows it
//   (canKeyboardControlMenusDuringGameplay). The named axes "Vertical" (up is positive) and
//   "Horizontal" move its selection, held they repeat; a selected slider takes left and right
//   instead. The named button "Submit" clicks the selected slot.
// - A tapped (or submitted) text box is the selected input box: until it is deselected (a click
//   elsewhere, hidden, its menu off) every key pressed goes to it, by the box's key names
//   ("A", "Alpha3", "Space", "Backspace", "Return"). Keys carry no shift, so letters type in
//   lower case. While a box is selected "Submit" does not click (Return is the box's own).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "input/MouseState.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Kelv {

class Action;
class Hotspot;
class InvItem;
class Menu;
class MenuElement;
class MenuInput;
struct MainData;

// A menu pointer that reads empty once the runtime menus are rebuilt.
class MenuHandle {
public:
    MenuHandle() = default;
    explicit MenuHandle(Menu* menu);
    Menu* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { menu = nullptr; }

private:
    Menu* menu = nullptr;
    std::uint64_t generation = 0;
};

class ElementHandle {
public:
    ElementHandle() = default;
    explicit ElementHandle(MenuElement* element);
    MenuElement* Get() const;
    void Reset() { element = nullptr; }

private:
    MenuElement* element = nullptr;
    std::uint64_t generation = 0;
};

class PlayerMenus : public engine::Component {
public:
    bool isMouseOverMenu = false;
    bool isMouseOverInteractionMenu = false;
    bool interactionMenuIsOn = false;
    bool lockSave = false;
    bool foundMouseOverMenu = false;
    bool foundMouseOverInteractionMenu = false;
    bool foundMouseOverInventory = false;
    bool isMouseOverInventory = false;
    bool canKeyboardControl = false;
    bool foundCanKeyboardControl = false;
    bool isPaused = false;
    std::vector<std::unique_ptr<Menu>> menus;
    std::vector<std::unique_ptr<Menu>> customMenus;
    std::string menuIdentifier;
    std::string lastMenuIdentifier;
    std::string elementIdentifier;
    std::string lastElementIdentifier;
    MenuHandle mouseOverMenu;
    ElementHandle mouseOverElement;
    int mouseOverElementSlot = -1;
    MenuHandle crossFadeTo;
    MenuHandle crossFadeFrom;
    // Counts the passes after a change of the screen's size; on the third the menus and the main
    // camera's viewport are laid out again (the camera's borders settle after the screen).
    int doResizeMenus = 0;
    int lastScreenWidth = 0;
    int lastScreenHeight = 0;
    std::string hotspotLabelOverride;
    ElementHandle selectedInputBox;
    std::string selectedInputBoxMenuName;

    PlayerMenus();
    // A copy of the template starts without menus (they are built at start).
    PlayerMenus(const PlayerMenus&) = delete;
    PlayerMenus& operator=(const PlayerMenus&) = delete;
    ~PlayerMenus() override;

    // The frame's entries (the state owner calls them).
    void OnStart();
    void UpdateLoadingMenus();
    void CheckForInput();
    void UpdateAllMenus();
    void DrawLoadingMenus();
    void DrawMenus();
    void MakeUINonInteractive() {}
    void MakeUIInteractive() {}

    // Copies the menu manager's menus into new runtime menus and starts each.
    void RebuildMenus();
    // Turns on the menu manager's title menu at once (the program's start of a game).
    void OpenTitleMenu();
    // Turns on the menus shown while a document is read (a second call changes nothing).
    void OpenDocumentMenus();
    // Counts rebuilds: a handle made before the last one reads empty.
    static std::uint64_t Generation();

    Menu* GetMenuWithName(std::string_view name) const;
    MenuElement* GetElementWithName(std::string_view menuName, std::string_view elementName) const;
    void SimulateClick(std::string_view menuName, std::string_view elementName, int slot);
    void SimulateClick(std::string_view menuName, MenuElement* element, int slot);
    void CheckClick(Menu* menu, MenuElement* element, int slot, MouseState mouseState);

    // Some runtime menu other than `excludingMenu` is enabled and blocking.
    bool ArePauseMenusOn(const Menu* excludingMenu = nullptr) const;
    bool IsMouseOverMenu() const { return isMouseOverMenu; }
    bool IsMouseOverInventory() const { return isMouseOverInventory; }
    bool IsMouseOverInteractionMenu() const { return isMouseOverInteractionMenu; }
    bool IsInteractionMenuOn() const { return interactionMenuIsOn; }
    // The label of what the pointer is over: a menu element's hotspot label first, else the
    // player interaction's.
    std::string_view GetHotspotLabel() const;
    // Saving is locked by lockSave or while gameplay is blocked by a list other than
    // `callingAction`'s own.
    bool IsSavingLocked(const Action* callingAction = nullptr) const;

    // ---- keys, controllers and text boxes ----
    // The box that takes typed keys from now on (a box's click calls it).
    void SelectInputBox(MenuInput& box, const Menu& menu);
    // Drops the selected input box; with `element`, only when it is that one.
    void DeselectInputBox(const MenuElement* element = nullptr);
    MenuInput* SelectedInputBox() const;
    // The menu that keys and controllers drive this frame, or none.
    Menu* KeyboardControlledMenu() const;
    bool CanKeyboardControl(const Menu& menu) const;
    // Selects the first element of the menu driven by keys (after a change of its elements).
    void FindFirstSelectedElement();

    void RecalculateAll();
    // Evaluates every crafting output element of every menu explicitly (SetOutput(false)).
    void CreateRecipe();

    // ---- interaction menus (appear type OnInteraction) ----
    // Opens them for a hotspot or an item: each menu is re-targeted by a routine that first
    // closes it (with its transition) when it shows something else, waits for the fade to end,
    // refills it and turns it on. Decided: the wait counts frames, not fixed steps, so a menu
    // that pauses the game (time scale 0, no fixed steps) still re-opens. Only a call for
    // neither falls back on the hovered item and the selected hotspot.
    void EnableInteractionMenus(Hotspot* hotspotFor);
    void EnableInteractionMenus(const std::shared_ptr<InvItem>& itemFor);
    // Closes them all and drops any pending re-targeting.
    void CloseInteractionMenus();
    void SetInteractionMenus(bool turnOn, Hotspot* hotspotFor, const std::shared_ptr<InvItem>& itemFor);
    // Fades the visible menus out, then `to` in; `from` (the menu asking) becomes to's opener.
    void CrossFade(Menu* to, const Menu* from = nullptr);
    // From a menu's fade-out end: completes a pending cross-fade.
    void CheckCrossfade(Menu* from);
    void OnTurnOffMenu(Menu* menu);

    void RegisterCustomMenu(std::unique_ptr<Menu> menu);
    void UnregisterCustomMenu(const Menu* menu);

    // The saved menu state: locks, the manually controlled menus shown, element visibility.
    std::string CreateMenuLockData() const;
    std::string CreateMenuVisibilityData() const;
    std::string CreateElementVisibilityData() const;
    void SaveMainData(MainData& mainData) const;
    void LoadMainData(const MainData& mainData);

    // The pointer in top-left screen pixels.
    static engine::Vector2 Pointer();

    BOOST_DESCRIBE_CLASS(PlayerMenus, (), (), (), ())

private:
    void UpdateMenu(Menu& menu, int language, bool updateElements);
    void ApplyAppearRule(Menu& menu, engine::Vector2 pointer);
    void UpdateElements(Menu& menu, int language);
    // Tests the menu's slots under the pointer; true when a click was consumed.
    bool CheckClicks(Menu& menu);
    void PointerCheck(const Menu& menu, engine::Vector2 pointer, bool whenVisible);
    // Moves the selection and clicks it from the named inputs.
    void InputControlMenu(Menu& menu);
    // Hands this frame's key presses to the selected input box.
    void TypeIntoSelectedBox();

    // Places a shield over every framework-drawn menu that is on and takes clicks.
    void UpdatePointerShields();
    engine::RectTransform* ShieldAt(std::size_t index);

    engine::Routine SwapInteractionMenu(MenuHandle menu, engine::Ref<Hotspot> hotspotFor,
                                        std::shared_ptr<InvItem> itemFor);
    void StopSwap(const Menu* menu);
    struct PendingSwap {
        MenuHandle menu;
        engine::RoutineHandle routine;
    };
    std::vector<PendingSwap> pendingSwaps;

    std::int64_t startFrame = -1;
    // The held navigation direction (-1, 0, 1 per axis) and when it next repeats (real time).
    int heldVertical = 0;
    int heldHorizontal = 0;
    float navigationRepeatAt = 0;
    engine::Ref<engine::GameObject> shieldRoot;
    std::vector<engine::Ref<engine::RectTransform>> shields;
};

}  // namespace Kelv
