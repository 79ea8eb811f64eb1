/*
 * Runs a menu from its designed data to the screen: it copies the design, switches the copy on and
 * off, animates the change, lays out the elements and draws them. TurnOn and TurnOff set a fade
 * direction and a start time, HandleTransition turns the elapsed time into transitionProgress, and
 * UpdateTransition turns that into the pan and zoom shared by drawing and hit tests. Recalculate
 * has to follow a change of visibility, because selection and drawing walk the visibleElements
 * list it rebuilds. The interaction methods at the end change which elements show and then lay the
 * menu out again.
 */
#include "menus/Menu.h"

#include <algorithm>
#include <type_traits>

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include "actions/ActionListAsset.h"
#include "camera/MainCamera.h"
#include "core/DodEduz.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/Time.h"
#include "engine/media/Screen.h"
#include "input/PlayerInput.h"
#include "input/Hotspot.h"
#include "input/PlayerInteraction.h"
#include "inventory/InvItem.h"
#include "menus/MenuInteraction.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuSystem.h"
#include "menus/PlayerMenus.h"
#include "menus/RuntimeDocuments.h"

namespace Kelv {

using engine::Rect;
using engine::Vector2;

namespace {

// Without a state handler the answer is no, so clicks are not held back.
bool InCutscene() {
    const StateHandler* state = ViriZeredoz::stateHandler();
    return state && state->IsInCutscene();
}

float ScreenW() { return static_cast<float>(engine::Screen::width()); }
float ScreenH() { return static_cast<float>(engine::Screen::height()); }

// 0 for left, 1/2 for centre, 1 for right; and the same for upper, middle, lower.
float AnchorX(engine::TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// Both helpers rely on the anchors being numbered row by row, three to a row: value 5 gives 5 % 3
// = 2, so x = 1 (right), and 5 / 3 = 1, so y = 0.5 (middle).
float AnchorY(engine::TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace

// Copies through the described members, so a new designed field is carried over once it is listed
// in BOOST_DESCRIBE_CLASS. Runtime fields are not listed there and start at their defaults, which
// makes a fresh copy disabled with progress 0. Textures and action lists are plain pointers and
// stay shared with the design.
std::unique_ptr<Menu> Menu::Copy() const {
    auto copy = std::make_unique<Menu>();
    using Members = boost::describe::describe_members<Menu, boost::describe::mod_public>;
    boost::mp11::mp_for_each<Members>([&](auto member) {
        using Field = std::remove_cvref_t<decltype(this->*member.pointer)>;
        // The element vector holds unique_ptrs and cannot be assigned; `if constexpr` keeps that
        // assignment from being compiled at all.
        if constexpr (!std::is_same_v<Field, std::vector<std::unique_ptr<MenuElement>>>) {
            copy.get()->*member.pointer = this->*member.pointer;
        }
    });
    copy->elements.reserve(elements.size());
    for (const auto& element : elements) {
        // Dropping empty entries here is what lets TurnOn, Initalise and Recalculate call through
        // the elements of a copy without a null check.
        if (!element) continue;
        copy->elements.push_back(element->DuplicateSelf());
        copy->elements.back()->SetID(element->ID);
        // The duplicate has to point at the new menu, not at the design it was made from.
        copy->elements.back()->parentMenu = copy.get();
    }
    // `id` came over with the fields, but idString is not a described member and is rebuilt here.
    copy->SetID(id);
    return copy;
}

// ---- state queries ----

bool Menu::IsEnabled() const {
    // A locked menu still counts while it fades out, since HandleTransition ignores the lock and
    // lets a running fade finish.
    if (isLocked) return isEnabled && IsFadingOut();
    return isEnabled;
}

// False during a fade in either direction; use IsEnabled to include menus in transition.
bool Menu::IsOn() const { return !isLocked && isEnabled && !isFading; }

bool Menu::IsOff() const { return isLocked || !isEnabled; }

bool Menu::IsVisible() const { return transitionProgress >= 1 && isEnabled; }

// TurnOn and TurnOff drop the fade when this is false, so a menu with a transition type but no
// length switches at once.
bool Menu::HasTransition() const {
    if (fadeSpeed <= 0) return false;
    return IsCanvasMenu() ? uiTransitionType != UITransition::None : transitionType != MenuTransition::None;
}

bool Menu::CanPause() const {
    switch (appearType) {
        case AppearType::Manual:
        case AppearType::MouseOver:
        case AppearType::OnInputKey:
        case AppearType::OnInteraction:
        case AppearType::OnContainer:
        case AppearType::OnViewDocument: return true;
        default: return false;
    }
}

bool Menu::IsBlocking() const { return pauseWhenEnabled && CanPause(); }

bool Menu::IsManualControlled() const {
    return appearType == AppearType::Manual || appearType == AppearType::OnInputKey ||
           appearType == AppearType::OnContainer || appearType == AppearType::OnViewDocument;
}

namespace {
bool MayClickInCutscenes(AppearType type) {
    return type == AppearType::Manual || type == AppearType::DuringConversation ||
           type == AppearType::WhenSpeechPlays || type == AppearType::DuringCutscene;
}
}  // namespace

// Tells what the menu would allow in a cutscene, whether or not one is running; IsClickable is the
// question to ask for the present moment.
bool Menu::CanClickInCutscenes() const {
    return MayClickInCutscenes(appearType) && !ignoreMouseClicks && canClickInCutscene;
}

bool Menu::IsClickable() const {
    if (ignoreMouseClicks) return false;
    if (!InCutscene()) return true;
    return canClickInCutscene && MayClickInCutscenes(appearType);
}

// Menus that follow another appear rule are left to that rule, even when they hold a saves list.
bool Menu::ShouldTurnOffWhenLoading() const {
    if (!IsManualControlled()) return false;
    return std::any_of(elements.begin(), elements.end(),
                       [](const auto& e) { return e && e->KindName() == "MenuSavesList"; });
}

// ---- turning on and off ----

void Menu::RunList(ActionListAsset* list) const {
    if (list) DodEduz::RunActionListAsset(list, -1, 0);
}

// Returns false only for a menu that is already fully on. One that is fading in returns true
// further down without restarting its fade, while one that is fading out goes through the whole
// turn-on again from its present progress.
bool Menu::TurnOn(bool doFade) {
    if (IsOn()) return false;
    // Taken before ChangeGameState may pause the game, so it holds the state from before this
    // menu's own pause.
    if (StateHandler* state = ViriZeredoz::stateHandler()) gameStateWhenTurnedOn = state->gameState();
    UpdateMenuPosition();
    if (!HasTransition()) doFade = false;
    if (isLocked || (isEnabled && !IsFadingOut())) return true;

    ClearSelection();
    if (positionType == MenuPositionType::AppearAtCursorAndFreeze) {
        const Vector2 p = PlayerMenus::Pointer();
        // Kept as a fraction so the spot survives a change of resolution. With the pointer at x =
        // 480 on a 1920 wide screen and manualPosition.x = 60, it is 0.25 + 0.1 = 0.35, which
        // UpdateMenuPosition turns back into 672 pixels.
        frozenCentre = {p.x / ScreenW() + (manualPosition.x - 50) / 100.0f,
                        p.y / ScreenH() + (manualPosition.y - 50) / 100.0f};
    }
    if (MenuSystem* system = ViriZeredoz::menuSystem()) system->OnMenuEnable(*this);
    for (std::size_t i = 0; i < elements.size(); ++i) elements[i]->OnMenuTurnOn(*this);

    ChangeGameState();
    // Comes before the selection, because MoveSelection searches visibleElements, and before
    // UpdateTransition, because a zoom offset depends on the size of `rect`.
    Recalculate();
    if (autoSelectFirstVisibleElement) SelectFirstElement();
    dragOffset = {0, 0};
    isEnabled = true;
    isFading = doFade;
    // The menu's state is settled before the list runs: its first actions run at once and may
    // turn this menu off again.
    if (doFade && fadeSpeed > 0) {
        fadeType = FadeType::fadeIn;
        // The start is dated back by the part already done, so a reversed fade does not jump. At
        // progress 0.4 with a fadeSpeed of 2 the start lies 0.8 seconds in the past, and
        // HandleTransition computes 0.8 / 2 = 0.4 again.
        fadeStartTime = engine::Time::realtimeSinceStartup() - transitionProgress * fadeSpeed;
    } else {
        transitionProgress = 1;
        isFading = false;
    }
    UpdateTransition();
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnMenuTurnOn(this, !doFade);
    RunList(actionListOnTurnOn);
    return true;
}

// The common end of every way off. openedBy is cleared here and not in TurnOff, so it can still be
// read during a fade-out. isEnabled goes false before ReturnGameState, so this menu no longer
// counts as enabled when the pause is reconsidered.
void Menu::SetOff() {
    openedBy.clear();
    transitionProgress = 0;
    UpdateTransition();
    isFading = false;
    isEnabled = false;
    ReturnGameState();
}

bool Menu::TurnOff(bool doFade) {
    if (isLocked || !isEnabled) return false;
    // Remembered now because starting the fade below makes IsFadingOut() true, and the later steps
    // need to know how things stood on entry. A repeated call with a fade during a fade-out
    // therefore sends no second event, keeps the fade's start time and does not run the list
    // again.
    const bool wasNotFadingOut = !IsFadingOut();
    if (appearType == AppearType::OnViewDocument) {
        if (RuntimeDocuments* documents = ViriZeredoz::runtimeDocuments()) documents->CloseDocument();
    } else if (appearType == AppearType::OnContainer) {
        if (PlayerInput* input = ViriZeredoz::playerInput()) input->activeContainer.Reset();
    }
    if (!HasTransition()) doFade = false;
    if (!(IsFadingOut() && doFade)) {
        if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnMenuTurnOff(this, !doFade);
    }
    if (isEnabled && wasNotFadingOut) {
        isFading = doFade;
        if (doFade && fadeSpeed > 0) {
            fadeType = FadeType::fadeOut;
            // Mirrors the back-dating in TurnOn for a falling progress: at 0.4 with a fadeSpeed of
            // 2 the start lies 1.2 seconds back, so q = 0.6 and 1 - q = 0.4.
            fadeStartTime = engine::Time::realtimeSinceStartup() - (1 - transitionProgress) * fadeSpeed;
        } else {
            SetOff();
        }
    }
    if (wasNotFadingOut) {
        // Runs when the fade-out begins, not when it ends; without a fade, SetOff has already
        // finished by this point.
        RunList(actionListOnTurnOff);
        if (PlayerMenus* menus = ViriZeredoz::playerMenus()) menus->OnTurnOffMenu(this);
    }
    return true;
}

// Has no check of isLocked, which is how it reaches locked menus. It sends no turn-off event and
// does not call OnTurnOffMenu.
void Menu::ForceOff(bool ignoreActionList) {
    if (!isEnabled && !isFading) return;
    // Decided before SetOff clears isFading. A menu already fading out had its list run by
    // TurnOff, so running it here would be a second time.
    const bool runList = !ignoreActionList && !IsFadingOut() && actionListOnTurnOff;
    SetOff();
    if (runList) RunList(actionListOnTurnOff);
}

// Needs to be called repeatedly while a fade runs, as nothing else here advances
// transitionProgress.
void Menu::HandleTransition() {
    if (!isEnabled || !isFading) return;
    const float q = fadeSpeed > 0 ? (engine::Time::realtimeSinceStartup() - fadeStartTime) / fadeSpeed : 1.0f;
    if (fadeType == FadeType::fadeIn) {
        transitionProgress = q;
        // A late frame can overshoot, say to q = 1.3. The end methods then pin the progress to
        // exactly 1 or 0 and apply the offsets themselves, hence the early return.
        if (transitionProgress > 1) {
            EndTransitionOn();
            return;
        }
    } else {
        transitionProgress = 1 - q;
        if (transitionProgress < 0) {
            EndTransitionOff();
            return;
        }
    }
    UpdateTransition();
}

void Menu::EndTransitionOn() {
    transitionProgress = 1;
    UpdateTransition();
    isEnabled = true;
    isFading = false;
}

void Menu::EndTransitionOff() {
    // The menu is completely off, with the game state dealt with, before CheckCrossfade looks at
    // it.
    SetOff();
    if (PlayerMenus* menus = ViriZeredoz::playerMenus()) menus->CheckCrossfade(this);
}

void Menu::ChangeGameState() {
    if (!IsBlocking()) return;
    // An interaction menu is filled for a hotspot, so that one stays selected while the menu is
    // up.
    if (appearType != AppearType::OnInteraction) {
        if (PlayerInteraction* interaction = ViriZeredoz::playerInteraction()) interaction->DeselectHotspot(true);
    }
    // Any camera fade is cleared before the pause.
    if (MainCamera* mainCamera = ViriZeredoz::mainCamera()) {
        mainCamera->ReleaseFadeTexture();
        mainCamera->fadeDuration = 0;
        mainCamera->alpha = 0;
        mainCamera->PauseGame(true);
    }
}

void Menu::ReturnGameState() {
    if (!IsBlocking()) return;
    const PlayerMenus* menus = ViriZeredoz::playerMenus();
    // Another blocking menu keeps the pause; the one that turns off last restores the state.
    // Without a PlayerMenus object no other menu is assumed to be on.
    if (menus && menus->ArePauseMenusOn(this)) return;
    if (StateHandler* state = ViriZeredoz::stateHandler()) state->RestoreLastNonPausedState();
}

// Elements are initialised first, since TurnOn calls into them. Turning on passes no fade, so a
// menu that starts enabled is there at once, though its event and action list still run.
void Menu::Initalise() {
    if (IsCanvasMenu()) KelvDebug::NotAvailableYet("Menus on a UI canvas (menuSource CanvasTemplate or CanvasInScene)");
    for (std::size_t i = 0; i < elements.size(); ++i) elements[i]->Initialise(*this);
    if (transitionType == MenuTransition::Zoom) zoomAmount = 0;
    if (appearType == AppearType::Manual && enabledOnStart && !isLocked) {
        transitionProgress = 1;
        TurnOn(false);
    } else {
        transitionProgress = 0;
        // On a menu that is not enabled this returns at once, leaving the progress of 0 as the
        // effective start state.
        TurnOff(false);
    }
    Recalculate();
}

// Matches the element's title exactly. When titles repeat, the first in element order wins.
MenuElement* Menu::GetElementWithName(std::string_view name) const {
    for (const auto& e : elements) {
        if (e && e->title == name) return e.get();
    }
    return nullptr;
}

MenuElement* Menu::GetElementWithID(int elementID) const {
    for (const auto& e : elements) {
        if (e && e->ID == elementID) return e.get();
    }
    return nullptr;
}

void Menu::SetID(int menuID) {
    id = menuID;
    idString = engine::FormatInt(menuID);
}

// ---- keyboard and controller selection ----

namespace {
bool TakesSelection(const MenuElement& element, int slot) {
    return element.isClickable && element.SlotIsInteractive(slot);
}
}  // namespace

// Checks the slot against numSlots but does not ask TakesSelection as MoveSelection does. If the
// first element with this title is hidden, the call fails even when a later one shares the title.
bool Menu::Select(std::string_view elementName, int slot) {
    MenuElement* element = GetElementWithName(elementName);
    if (!element || !element->isVisible || slot < 0 || slot >= element->numSlots) return false;
    selected_element = element;
    selected_slot = slot;
    return true;
}

bool Menu::SelectFirstElement() {
    if (!firstSelectedElement.empty() && Select(firstSelectedElement, 0)) return true;
    // Without a current slot MoveSelection(1) starts at the first one instead of stepping on from
    // an old selection.
    ClearSelection();
    return MoveSelection(1);
}

void Menu::ClearSelection() {
    // The selection is a bare pointer into `elements`, so it has to be cleared or moved before its
    // element is destroyed.
    selected_element = nullptr;
    selected_slot = 0;
}

// Works in two passes: the first counts the eligible slots and finds the current one, the second
// walks the same order to the target. Both must use the same filter, or the numbers would mean
// different slots.
bool Menu::MoveSelection(int step) {
    // The slots that take a click, in order; the selection's place among them, if any.
    int count = 0;
    int current = -1;
    for (const MenuElement* e : visibleElements) {
        for (int slot = 0; slot < e->numSlots; ++slot) {
            if (!TakesSelection(*e, slot)) continue;
            // A selection that has been hidden or no longer takes clicks is not met in this walk,
            // so it counts as no selection.
            if (e == selected_element && slot == selected_slot) current = count;
            ++count;
        }
    }
    if (count == 0) return false;
    // The second modulo is needed because % keeps the sign in C++: from slot 0 of 4, a step of -1
    // gives -1, then -1 + 4 = 3, the last slot. With nothing selected, a forward step lands on the
    // first slot and a backward step on the last.
    int target = current < 0 ? (step >= 0 ? 0 : count - 1) : ((current + step) % count + count) % count;
    for (MenuElement* e : visibleElements) {
        for (int slot = 0; slot < e->numSlots; ++slot) {
            if (!TakesSelection(*e, slot)) continue;
            if (target-- == 0) {
                selected_element = e;
                selected_slot = slot;
                return true;
            }
        }
    }
    return false;
}

MenuElement* Menu::SelectedElement() const {
    // Checked on each call while the stored selection is kept, so a slot that becomes interactive
    // again is selected again.
    if (!selected_element || !selected_element->SlotIsInteractive(selected_slot)) return nullptr;
    return selected_element;
}

bool Menu::IsSelected(const MenuElement* element, int slot) const {
    return element && element == SelectedElement() && slot == selected_slot;
}

// ---- transitions ----

float Menu::GetFadeProgress() const {
    const float t = transitionProgress;
    switch (panMovement) {
        // Squaring the remainder makes the move start fast and settle slowly: halfway through,
        // 0.25 is left where Linear has 0.5.
        case PanMovement::Smooth: return (1 - t) * (1 - t);
        case PanMovement::CustomCurve:
            // A curve without keys has no shape to follow: it eases like Linear.
            if (timeCurve.keys.empty()) break;
            // The curve gives how far in the menu is, so the remainder is 1 minus its value.
            // Progress is stretched over the curve's length: with keys at times 0 and 2, halfway
            // reads the curve at 1.
            return 1 - timeCurve.Evaluate((timeCurve.keys.back().time - timeCurve.keys.front().time) * t);
        case PanMovement::Linear: break;
    }
    return 1 - t;
}

void Menu::UpdateTransition() {
    if (IsCanvasMenu()) return;
    const float r = GetFadeProgress();
    switch (transitionType) {
        case MenuTransition::Pan:
        case MenuTransition::FadeAndPan: {
            // panDistance is a fraction of the screen. With 0.5 and half the move left, d = 0.25,
            // so Up on a 1080 high screen shifts the menu by -270 pixels; y grows downwards.
            const float d = r * panDistance;
            Vector2 o{0, 0};
            switch (panDirection) {
                case PanDirection::Up: o = {0, -d}; break;
                case PanDirection::Down: o = {0, d}; break;
                case PanDirection::Left: o = {-d, 0}; break;
                case PanDirection::Right: o = {d, 0}; break;
            }
            panOffset = {o.x * ScreenW(), o.y * ScreenH()};
            break;
        }
        case MenuTransition::Zoom: {
            zoomAmount = 1 - r;
            const float k = 1 - zoomAmount;
            // Shifts the shrunken box so that the anchor point stays still. A 400 wide menu at
            // zoomAmount 0.75 is drawn 300 wide; with a centred anchor the offset is 0.25 * 400 *
            // 0.5 = 50, leaving 50 on either side.
            panOffset = {k * rect.width * AnchorX(zoomAnchor), k * rect.height * AnchorY(zoomAnchor)};
            break;
        }
        case MenuTransition::Fade:
        case MenuTransition::None: break;
    }
}

float Menu::ZoomScale() const {
    // Clamped because a custom curve may run outside 0 to 1.
    return transitionType == MenuTransition::Zoom ? std::clamp(zoomAmount, 0.0f, 1.0f) : 1.0f;
}

float Menu::DrawAlpha() const {
    if (transitionType == MenuTransition::Fade || transitionType == MenuTransition::FadeAndPan) {
        return std::clamp(1 - GetFadeProgress(), 0.0f, 1.0f);
    }
    return 1;
}

// ---- layout ----

void Menu::ResetVisibleElements() {
    // The list borrows pointers owned by `elements`, so it is stale once an element is removed or
    // its visibility changes.
    visibleElements.clear();
    for (const auto& e : elements) {
        if (e && e->isVisible) visibleElements.push_back(e.get());
    }
}

// Works in two passes: the first adds up the content to find the menu's size, the second places
// the elements inside it. In a column, heights of 40 and 60 with a gap of 10 make 110 of content
// and a menu height of 130; the elements then start at 10 and 60.
void Menu::Recalculate() {
    // Hidden elements too: a scroll button shows itself again from here.
    for (const auto& e : elements) e->RecalculateSize();
    ResetVisibleElements();
    // Taken from the screen height for both axes, so horizontal and vertical gaps are equal in
    // pixels.
    const float gap = std::max(spacing, 0.0f) * ScreenH() / 100.0f;
    Vector2 content{0, 0};
    for (MenuElement* e : visibleElements) {
        const Vector2 size = e->ElementSizePixels();
        switch (orientation) {
            case MenuLayout::Vertical:
                content.x = std::max(content.x, size.x);
                content.y += size.y + (content.y > 0 ? gap : 0);
                break;
            case MenuLayout::Horizontal:
                content.y = std::max(content.y, size.y);
                content.x += size.x + (content.x > 0 ? gap : 0);
                break;
            case MenuLayout::UserDefined:
                content.x = std::max(content.x, e->relativePosition.x * ScreenW() / 100.0f + size.x);
                content.y = std::max(content.y, e->relativePosition.y * ScreenH() / 100.0f + size.y);
                break;
        }
    }
    Vector2 menuSize{content.x + 2 * gap, content.y + 2 * gap};
    // A fixed size replaces the measured one, margins included, and does not shrink the elements.
    if (sizeType == Kelv_SizeType::Manual) menuSize = {manualSize.x * ScreenW() / 100.0f, manualSize.y * ScreenH() / 100.0f};
    if (sizeType == Kelv_SizeType::AbsolutePixels) menuSize = manualSize;
    rect.width = std::max(menuSize.x, 0.0f);
    rect.height = std::max(menuSize.y, 0.0f);

    // Rows and columns are centred across the menu.
    float along = orientation == MenuLayout::Vertical ? (rect.height - content.y) * 0.5f : (rect.width - content.x) * 0.5f;
    for (MenuElement* e : visibleElements) {
        const Vector2 size = e->ElementSizePixels();
        switch (orientation) {
            case MenuLayout::Vertical:
                e->relativeRect = {(rect.width - size.x) * 0.5f, along, size.x, size.y};
                along += size.y + gap;
                break;
            case MenuLayout::Horizontal:
                e->relativeRect = {along, (rect.height - size.y) * 0.5f, size.x, size.y};
                along += size.x + gap;
                break;
            case MenuLayout::UserDefined:
                e->relativeRect = {gap + e->relativePosition.x * ScreenW() / 100.0f,
                                   gap + e->relativePosition.y * ScreenH() / 100.0f, size.x, size.y};
                break;
        }
    }
    // Last, because the position is derived from the width and height just set.
    UpdateMenuPosition();
}

void Menu::UpdateMenuPosition() {
    if (IsCanvasMenu()) return;
    Vector2 centre{ScreenW() * 0.5f, ScreenH() * 0.5f};
    switch (positionType) {
        case MenuPositionType::Centred: break;
        case MenuPositionType::Aligned:
            // Scales the free space, not the screen, so the edges line up: a 400 wide menu aligned
            // right on 1920 has its centre at 1520 + 200 = 1720 and its right edge at 1920.
            centre = {(ScreenW() - rect.width) * AnchorX(alignment) + rect.width * 0.5f,
                      (ScreenH() - rect.height) * AnchorY(alignment) + rect.height * 0.5f};
            break;
        case MenuPositionType::Manual:
            centre = {manualPosition.x * ScreenW() / 100.0f, manualPosition.y * ScreenH() / 100.0f};
            break;
        case MenuPositionType::FollowCursor: centre = PlayerMenus::Pointer(); break;
        case MenuPositionType::AppearAtCursorAndFreeze:
            centre = {frozenCentre.x * ScreenW(), frozenCentre.y * ScreenH()};
            break;
    }
    rect.x = centre.x - rect.width * 0.5f;
    rect.y = centre.y - rect.height * 0.5f;
    if (!fitWithinScreen) return;
    // The outer max wins when the menu is too large: 1920 - 2200 = -280 becomes 0. The pan offset
    // is not part of this, so a pan can still carry the menu off screen.
    rect.x = std::max(0.0f, std::min(rect.x, ScreenW() - rect.width));
    rect.y = std::max(0.0f, std::min(rect.y, ScreenH() - rect.height));
}

bool Menu::IsPointInside(Vector2 point) const {
    const float z = ZoomScale();
    // The same box as in Draw; the two have to change together, or taps would miss what is shown.
    const Rect shown{rect.x + panOffset.x, rect.y + panOffset.y, rect.width * z, rect.height * z};
    return shown.Contains(point);
}

void Menu::Draw(int) {
    // Tests isEnabled and not IsOn, so the menu is drawn during its fades too.
    if (!isEnabled || IsCanvasMenu()) return;
    MenuDraw draw;
    draw.alpha = DrawAlpha();
    draw.zoom = zoomElements ? ZoomScale() : 1.0f;
    draw.screenHeight = engine::Screen::height();
    const Rect shown{rect.x + panOffset.x, rect.y + panOffset.y, rect.width * ZoomScale(), rect.height * ZoomScale()};
    if (backgroundTexture) {
        draw.Quad(backgroundTexture, shown, engine::Color::white());
    } else if (backgroundColor.a > 0) {
        // The colour is a fallback: with a texture set it is not drawn.
        draw.Quad(nullptr, shown, backgroundColor);
    }
    const PlayerMenus* menus = ViriZeredoz::playerMenus();
    const MenuElement* over = menus ? menus->mouseOverElement.Get() : nullptr;
    const int overSlot = menus ? menus->mouseOverElementSlot : -1;
    for (MenuElement* e : visibleElements) {
        for (int slot = 0; slot < e->numSlots; ++slot) {
            // The pointer and the keyboard selection highlight independently, so two slots can be
            // lit at once.
            e->Display(draw, slot, (e == over && slot == overSlot) || IsSelected(e, slot));
        }
    }
}

}  // namespace Kelv

namespace Kelv {

// ---- interaction menus ----

namespace {

bool AutoHideIcons() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    // Without settings, icons are matched to the target.
    return !settings || settings->autoHideInteractionIcons;
}

void MatchBox(MenuInventoryBox& box, bool includeInventory) {
    if (!includeInventory) {
        box.SetVisible(false);
        return;
    }
    // The items are refreshed before they are looked at, as visibility depends on the new
    // contents. Null entries do not count, so a box holding nothing else is hidden.
    box.ResetItems();
    const bool any = std::any_of(box.items.begin(), box.items.end(), [](const InvItemPtr& i) { return i != nullptr; });
    box.SetVisible(any);
}

}  // namespace

void Menu::MatchInteractions(Hotspot& hotspot, bool includeInventory) {
    // Setting one target drops the other, so the menu is never filled for a hotspot and an item
    // together.
    forHotspot = &hotspot;
    forItem.reset();
    const bool hide = AutoHideIcons();
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (auto* icon = dynamic_cast<MenuInteraction*>(element.get())) {
            // Without auto-hide the icons keep whatever visibility they had.
            if (hide) icon->MatchInteractions(hotspot);
        } else if (auto* box = dynamic_cast<MenuInventoryBox*>(element.get())) {
            MatchBox(*box, includeInventory);
        }
    }
    Recalculate();
}

void Menu::MatchInteractions(const std::shared_ptr<InvItem>& item, bool includeInventory) {
    // An empty item leaves the previous target and layout as they were.
    if (!item) return;
    // Shared ownership keeps the item alive until the menu is filled for something else.
    forItem = item;
    forHotspot = nullptr;
    const bool hide = AutoHideIcons();
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (auto* icon = dynamic_cast<MenuInteraction*>(element.get())) {
            if (hide) icon->MatchInteractions(*item);
        } else if (auto* box = dynamic_cast<MenuInventoryBox*>(element.get())) {
            MatchBox(*box, includeInventory);
        }
    }
    Recalculate();
}

// Changes icons only; the stored target and the inventory boxes stay as the last MatchInteractions
// left them.
void Menu::MatchUseInteraction(const Button* button) {
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (auto* icon = dynamic_cast<MenuInteraction*>(element.get())) icon->MatchUseInteraction(button);
    }
    Recalculate();
}

void Menu::MatchLookInteraction(int lookIconID) {
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (auto* icon = dynamic_cast<MenuInteraction*>(element.get())) icon->MatchLookInteraction(lookIconID);
    }
    Recalculate();
}

void Menu::HideInteractions() {
    for (const std::unique_ptr<MenuElement>& element : elements) {
        if (auto* icon = dynamic_cast<MenuInteraction*>(element.get())) icon->SetVisible(false);
    }
    // Closes the space the hidden icons took; the target is kept.
    Recalculate();
}

Hotspot* Menu::TargetHotspot() const { return forHotspot.Get(); }

}  // namespace Kelv
