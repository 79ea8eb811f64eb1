#pragma once
// Menu: a named set of elements with a rule for when it shows (appearType), an optional
// transition, and flags that let it pause the game or ignore clicks. The menu manager asset
// holds the designed menus; PlayerMenus runs a copy of each (Copy()).
//
// States: off (not isEnabled, transitionProgress 0), fading in, on (transitionProgress 1),
// fading out; isLocked on top of any of them keeps TurnOn and TurnOff from changing it (only
// ForceOff still does) and counts as off for its appear rule.
// - Transitions run on real time, so menus animate while the game is paused. Reversing one
//   half-way continues from the present transitionProgress.
// - TurnOn of a locked menu returns true without any change; TurnOff of a locked one false.
// - Pausing applies only to blocking menus (pauseWhenEnabled and a pausable appear type):
//   turning one on pauses the game; turning it fully off (TurnOff without a fade, the end of a
//   fade-out, ForceOff) restores the last state that was not Paused only when no other
//   blocking menu is enabled. A non-blocking menu never touches the game state, so a bar that
//   turns off because of a pause cannot unpause the game.
// - TurnOn, TurnOff and ForceOff may run action lists whose first actions run at once and turn
//   other menus on or off; the menu's own fields are settled before a list runs.
// - A framework-drawn menu lays out its elements itself (Recalculate): in a row, a column, or
//   each at its relativePosition, `spacing` percent apart and around, and is placed by
//   positionType. Its rect is in screen pixels with the origin at the top left.
// - A Zoom transition scales the menu about its zoomAnchor: its box and the places of its
//   elements by zoomAmount, and with zoomElements the elements' sizes and texts too. Taps hit
//   what is drawn.
// - fitWithinScreen keeps the whole menu on screen wherever its position type puts it (a menu
//   at the pointer near an edge); a menu larger than the screen keeps its top-left corner on it.
// - Keyboard and controller selection (selected_element, selected_slot) is one slot of one of
//   the menu's own elements. TurnOn clears it and, with autoSelectFirstVisibleElement, selects
//   firstSelectedElement (or, when that is empty or hidden, the first slot that takes a click).
//   Moving steps through the slots that take a click, in element then slot order, wrapping; a
//   hidden element is never selected.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "core/FadeType.h"
#include "core/GameState.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/media/AnimationCurve.h"
#include "engine/media/Rect.h"
#include "engine/media/Text.h"
#include "menus/MenuElement.h"
#include "menus/MenuEnums.h"

namespace engine {
class Texture;
}

namespace Kelv {

class ActionListAsset;
class Hotspot;
class InvItem;
struct Button;

class Menu {
public:
    MenuSource menuSource = MenuSource::Kelvarium;
    UITransition uiTransitionType = UITransition::None;
    bool isLocked = false;
    int id = 0;
    std::string title = "Menu";
    // Percent of the screen (Manual) or pixels (AbsolutePixels); Automatic fits the elements.
    engine::Vector2 manualSize{0, 0};
    Kelv_SizeType sizeType = Kelv_SizeType::Automatic;
    MenuPositionType positionType = MenuPositionType::Centred;
    // The centre in percent of the screen (Manual); for AppearAtCursorAndFreeze a shift from the
    // pointer in which 50 means none.
    engine::Vector2 manualPosition{50, 50};
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    std::string toggleKey;
    bool ignoreMouseClicks = false;
    bool pauseWhenEnabled = false;
    bool showWhenPaused = false;
    bool canClickInCutscene = false;
    bool enabledOnStart = false;
    ActionListAsset* actionListOnTurnOn = nullptr;
    ActionListAsset* actionListOnTurnOff = nullptr;
    engine::Texture* backgroundTexture = nullptr;
    engine::Color backgroundColor{0, 0, 0, 0};
    AppearType appearType = AppearType::Manual;
    std::vector<std::unique_ptr<MenuElement>> elements;
    // Between and around the elements, percent of the screen.
    float spacing = 1;
    MenuLayout orientation = MenuLayout::Vertical;
    MenuTransition transitionType = MenuTransition::Fade;
    PanDirection panDirection = PanDirection::Up;
    PanMovement panMovement = PanMovement::Linear;
    engine::AnimationCurve timeCurve;
    float panDistance = 0.5f;
    // The transition's length in seconds of real time; 0 or less: none.
    float fadeSpeed = 0;
    engine::TextAnchor zoomAnchor = engine::TextAnchor::MiddleCenter;
    bool zoomElements = false;
    bool fitWithinScreen = false;
    bool autoSelectFirstVisibleElement = false;
    // The title of the element selected first; empty: the first that takes a click.
    std::string firstSelectedElement;

    // ---- runtime ----
    std::vector<MenuElement*> visibleElements;
    float transitionProgress = 0;
    float fadeStartTime = 0;
    bool isFading = false;
    FadeType fadeType = FadeType::fadeIn;
    engine::Vector2 panOffset{0, 0};
    engine::Vector2 dragOffset{0, 0};
    float zoomAmount = 1;
    GameState gameStateWhenTurnedOn = GameState::Normal;
    bool isEnabled = false;
    std::string idString = "0";
    // On screen, pixels, top-left origin (framework-drawn menus).
    engine::Rect rect;
    // The centre that AppearAtCursorAndFreeze took at TurnOn, as a fraction of the screen.
    engine::Vector2 frozenCentre{0.5f, 0.5f};
    // What an interaction menu was last filled for: a hotspot, an item, or neither.
    engine::Ref<Hotspot> forHotspot;
    std::shared_ptr<InvItem> forItem;
    // The title of the menu that cross-faded to this one while it is on (a Back button returns
    // there); empty once it is fully off.
    std::string openedBy;
    // The keyboard selection: an element of `elements`, or none.
    MenuElement* selected_element = nullptr;
    int selected_slot = 0;

    Menu() = default;
    Menu(Menu&&) = default;
    Menu& operator=(Menu&&) = default;
    // A runtime copy: every designed field, the elements duplicated.
    std::unique_ptr<Menu> Copy() const;

    // ---- state queries ----
    bool IsEnabled() const;
    bool IsOn() const;
    bool IsOff() const;
    bool IsVisible() const;
    bool IsFading() const { return isFading; }
    bool IsFadingIn() const { return isFading && fadeType == FadeType::fadeIn; }
    bool IsFadingOut() const { return isFading && fadeType == FadeType::fadeOut; }
    bool HasTransition() const;
    bool CanPause() const;
    bool IsBlocking() const;
    bool IsManualControlled() const;
    bool CanClickInCutscenes() const;
    bool IsClickable() const;
    bool ShouldTurnOffWhenLoading() const;
    bool IsCanvasMenu() const { return menuSource != MenuSource::Kelvarium; }

    // ---- actions ----
    bool TurnOn(bool doFade = true);
    bool TurnOff(bool doFade = true);
    void ForceOff(bool ignoreActionList = false);
    void HandleTransition();
    void EndTransitionOn();
    void EndTransitionOff();
    void ChangeGameState();
    void ReturnGameState();
    // The start state when the runtime menus are built.
    void Initalise();

    MenuElement* GetElementWithName(std::string_view name) const;

    // ---- interaction menus ----
    // Fills the menu for the hotspot (or item): with the settings' autoHideInteractionIcons only
    // the icon elements it offers stay visible; inventory boxes show (when they have entries)
    // with includeInventory, else hide. Then lays the menu out.
    void MatchInteractions(Hotspot& hotspot, bool includeInventory);
    void MatchInteractions(const std::shared_ptr<InvItem>& item, bool includeInventory);
    // The cycling styles show one icon at a time.
    void MatchUseInteraction(const Button* button);
    void MatchLookInteraction(int lookIconID);
    void HideInteractions();
    Hotspot* TargetHotspot() const;
    const std::shared_ptr<InvItem>& TargetInvItem() const { return forItem; }
    MenuElement* GetElementWithID(int elementID) const;
    const std::string& IDString() const { return idString; }
    void SetID(int menuID);

    // ---- keyboard and controller selection ----
    // Selects slot `slot` of the visible element of that title; false (selection unchanged)
    // when there is none or the slot is not in use.
    bool Select(std::string_view elementName, int slot = 0);
    // firstSelectedElement, else the first slot that takes a click; false when there is none.
    bool SelectFirstElement();
    void ClearSelection();
    // Steps the selection forwards (+1) or backwards (-1) through the slots that take a click,
    // wrapping; with nothing selected, selects the first. False when no slot takes a click.
    bool MoveSelection(int step);
    // The selected element when it is still visible and its slot in use, else none.
    MenuElement* SelectedElement() const;
    bool IsSelected(const MenuElement* element, int slot) const;

    // ---- layout and drawing (framework-drawn) ----
    // Lays out the visible elements and places the menu on screen.
    void Recalculate();
    void ResetVisibleElements();
    // Places the menu by positionType (follows the pointer when it should).
    void UpdateMenuPosition();
    bool IsPointInside(engine::Vector2 point) const;
    // The eased remainder of the transition: 1 fully off, 0 fully on.
    float GetFadeProgress() const;
    // Applies the transition's pan and zoom offsets.
    void UpdateTransition();
    // The scale of a Zoom transition now (1 for other transitions).
    float ZoomScale() const;
    // The opacity this frame's drawing uses.
    float DrawAlpha() const;
    void Draw(int language);

    BOOST_DESCRIBE_CLASS(Menu, (),
                         (menuSource, uiTransitionType, isLocked, id, title, manualSize, sizeType, positionType,
                          manualPosition, alignment, toggleKey, ignoreMouseClicks, pauseWhenEnabled, showWhenPaused,
                          canClickInCutscene, enabledOnStart, actionListOnTurnOn, actionListOnTurnOff,
                          backgroundTexture, backgroundColor, appearType, elements, spacing, orientation,
                          transitionType, panDirection, panMovement, timeCurve, panDistance, fadeSpeed, zoomAnchor,
                          zoomElements, autoSelectFirstVisibleElement, firstSelectedElement, fitWithinScreen),
                         (), ())

private:
    void RunList(ActionListAsset* list) const;
    void SetOff();
};

}  // namespace Kelv
