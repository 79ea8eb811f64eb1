/*
 * Runs the menus while the game plays: builds working copies of the designed menus, opens and
 * closes them by their appear rules, sends them pointer, key and controller input, draws them and
 * saves their state. UpdateAllMenus is the frame's main pass and CheckForInput handles the clicks.
 * Turning a menu on or off can run an action list that rebuilds the menus, so walks that may
 * trigger this note menusGeneration first and stop when it changes, and menus kept for later are
 * held through handles. Designed menus lie back to front, with the custom menus above them.
 */
#include "menus/PlayerMenus.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "actions/ActionListAsset.h"
#include "actions/ActionListManager.h"
#include "camera/MainCamera.h"
#include "core/DodEduz.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/NumberText.h"
#include "engine/Time.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/media/Canvas.h"
#include "engine/media/Image.h"
#include "engine/media/Input.h"
#include "engine/media/RectTransform.h"
#include "engine/media/Screen.h"
#include "input/Hotspot.h"
#include "input/PlayerInput.h"
#include "input/PlayerInteraction.h"
#include "inventory/Container.h"
#include "inventory/RuntimeInventory.h"
#include "menus/Menu.h"
#include "menus/MenuCrafting.h"
#include "menus/MenuInput.h"
#include "menus/MenuJournal.h"
#include "menus/MenuSlider.h"
#include "menus/MenuManager.h"
#include "options/Options.h"
#include "save/MainData.h"
#include "scenes/SceneChanger.h"
#include "scenes/SceneSettings.h"
#include "sound/Dialog.h"

namespace Kelv {

using engine::Vector2;

namespace {

// Bumped by every rebuild of the runtime menus and by the end of the service: handles made
// before it read empty. Never reset, so an old handle can never match again.
std::uint64_t menusGeneration = 1;

const char* BoolText(bool value) { return value ? "True" : "False"; }

// Accepts exactly the two words BoolText writes; other text, such as "true" or "1", gives nullopt,
// and LoadMainData then skips the entry.
std::optional<bool> ParseBool(std::string_view text) {
    if (text == "True") return true;
    if (text == "False") return false;
    return std::nullopt;
}

// Calls fn(part) for each part of `text` split at `separator` (none for an empty text).
template <class Fn>
void ForEachPart(std::string_view text, char separator, Fn fn) {
    // "a|b" gives "a" and "b", and "a||b" gives an empty part in between. "a|" gives just "a",
    // because the text left after the last separator is empty and the loop ends.
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        fn(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// "<id>:<rest>" split; nullopt when there is no ":" or the ID does not parse.
std::optional<std::pair<int, std::string_view>> SplitIdEntry(std::string_view entry, char separator) {
    // Only the first separator splits: "4:10=True+11=False" at ':' gives 4 and "10=True+11=False",
    // whose parts LoadMainData then splits further.
    const std::size_t colon = entry.find(separator);
    if (colon == std::string_view::npos) return std::nullopt;
    const std::optional<std::int32_t> id = engine::ParseInt(entry.substr(0, colon));
    if (!id) return std::nullopt;
    return std::pair<int, std::string_view>{*id, entry.substr(colon + 1)};
}

// Without a state handler the game counts as in normal play, so the appear rules still have a
// state to work with.
GameState CurrentState() {
    const StateHandler* state = ViriZeredoz::stateHandler();
    return state ? state->gameState() : GameState::Normal;
}

bool GameplayBlocked() {
    const ActionListManager* lists = ViriZeredoz::actionListManager();
    return lists && lists->IsGameplayBlocked();
}

}  // namespace

// ---- handles ----

MenuHandle::MenuHandle(Menu* menu_) : menu(menu_), generation(menusGeneration) {}
// A handle from an earlier generation reads null without touching the stored pointer, which may
// already dangle. ElementHandle uses the same test.
Menu* MenuHandle::Get() const { return generation == menusGeneration ? menu : nullptr; }
ElementHandle::ElementHandle(MenuElement* element_) : element(element_), generation(menusGeneration) {}
MenuElement* ElementHandle::Get() const { return generation == menusGeneration ? element : nullptr; }

std::uint64_t PlayerMenus::Generation() { return menusGeneration; }

PlayerMenus::PlayerMenus() = default;
// Voids the handles given out so far, since the menus they point to go away with this object.
PlayerMenus::~PlayerMenus() { ++menusGeneration; }

// ---- building ----

void PlayerMenus::OnStart() {
    // UpdateAllMenus holds back its menu passes, and CheckForInput its clicks, until a later frame
    // than this one.
    startFrame = engine::Time::frameCount();
    RebuildMenus();
}

// Replaces the runtime menus with fresh copies of the designed ones; changes made to the old
// copies, such as locks, are lost, and custom menus stay as they are. The generation goes up
// before the old menus are destroyed, so handles to them are already void by then.
void PlayerMenus::RebuildMenus() {
    ++menusGeneration;
    const std::uint64_t generation = menusGeneration;
    menus.clear();
    mouseOverMenu.Reset();
    mouseOverElement.Reset();
    crossFadeTo.Reset();
    crossFadeFrom.Reset();
    const MenuManager* manager = ViriZeredoz::menuManager();
    if (!manager) return;
    menus.reserve(manager->menus.size());
    // All copies exist before the first Initalise runs, so a list started by one menu can find the
    // others by title.
    for (const Menu& designed : manager->menus) menus.push_back(designed.Copy());
    // Starting a menu may run its turn-on list, and that list may rebuild the menus again.
    for (std::size_t i = 0; i < menus.size() && generation == menusGeneration; ++i) menus[i]->Initalise();
    // When a nested rebuild has taken over, it does the remaining steps itself for the newer
    // menus, so this outer call must not repeat them.
    if (generation != menusGeneration) return;
    for (std::size_t i = 0; i < menus.size(); ++i) menus[i]->Recalculate();
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnGenerateMenus();
}

void PlayerMenus::OpenTitleMenu() {
    const MenuManager* manager = ViriZeredoz::menuManager();
    if (!manager || manager->titleMenu.empty()) return;
    if (Menu* menu = GetMenuWithName(manager->titleMenu)) menu->TurnOn(false);
}

// Opens the menus of type OnViewDocument; ApplyAppearRule checks the pointer for them but does not
// turn them on.
void PlayerMenus::OpenDocumentMenus() {
    const std::uint64_t generation = menusGeneration;
    for (std::size_t i = 0; i < menus.size() && generation == menusGeneration; ++i) {
        if (menus[i]->appearType == AppearType::OnViewDocument && menus[i]->IsOff()) menus[i]->TurnOn(true);
    }
}

void PlayerMenus::RecalculateAll() {
    for (std::size_t i = 0; i < menus.size(); ++i) menus[i]->Recalculate();
    for (std::size_t i = 0; i < customMenus.size(); ++i) customMenus[i]->Recalculate();
}

void PlayerMenus::CreateRecipe() {
    // An evaluation runs lists that may rebuild the menus: walk by index and stop on a rebuild.
    const std::uint64_t generation = Generation();
    for (std::size_t m = 0; m < menus.size() && Generation() == generation; ++m) {
        Menu& menu = *menus[m];
        for (std::size_t e = 0; e < menu.elements.size() && Generation() == generation; ++e) {
            auto* crafting = dynamic_cast<MenuCrafting*>(menu.elements[e].get());
            if (!crafting || crafting->craftingType != CraftingElementType::Output) continue;
            crafting->SetOutput(false);
            // The generation test must come first: after a rebuild `menu` refers to a destroyed
            // object, and && keeps it from being read.
            if (Generation() == generation && !menu.IsCanvasMenu()) menu.Recalculate();
        }
    }
}

// ---- interaction menus ----

void PlayerMenus::EnableInteractionMenus(Hotspot* hotspotFor) { SetInteractionMenus(true, hotspotFor, nullptr); }

void PlayerMenus::EnableInteractionMenus(const std::shared_ptr<InvItem>& itemFor) {
    SetInteractionMenus(true, nullptr, itemFor);
}

void PlayerMenus::CloseInteractionMenus() { SetInteractionMenus(false, nullptr, nullptr); }

// Cancels the swap under way for `menu`, and on the way drops entries whose menu is gone or whose
// routine has ended.
void PlayerMenus::StopSwap(const Menu* menu) {
    for (std::size_t i = 0; i < pendingSwaps.size();) {
        Menu* target = pendingSwaps[i].menu.Get();
        if (!target || target == menu || !pendingSwaps[i].routine.IsRunning()) {
            if (target == menu) StopRoutine(pendingSwaps[i].routine);
            // Erasing moves the next entry to index i, so i stays put afterwards.
            pendingSwaps.erase(pendingSwaps.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

// Turns the OnInteraction menus on for a hotspot or an item, or off when turnOn is false. Opening
// goes through one SwapInteractionMenu routine per menu, since a menu showing another target may
// have to fade out first.
void PlayerMenus::SetInteractionMenus(bool turnOn, Hotspot* hotspotFor, const std::shared_ptr<InvItem>& itemFor) {
    if (turnOn) {
        if (PlayerInput* input = ViriZeredoz::playerInput()) input->ResetMouseClick();
    }
    // Turning menus off runs their lists, which may rebuild the menus: by index, stop then.
    const std::uint64_t generation = Generation();
    for (std::size_t i = 0; i < menus.size() && Generation() == generation; ++i) {
        Menu& menu = *menus[i];
        if (menu.appearType != AppearType::OnInteraction) continue;
        // Stops an earlier swap first; otherwise two routines could wait on the same menu, and the
        // older one could reopen it for its old target.
        StopSwap(&menu);
        if (!turnOn) {
            menu.TurnOff(true);
            continue;
        }
        const engine::RoutineHandle routine =
            StartRoutine(SwapInteractionMenu(MenuHandle(&menu), engine::Ref<Hotspot>(hotspotFor), itemFor));
        // Only a swap that is still waiting is kept for StopSwap. The generation test comes first
        // because `menu` may be gone by now.
        if (Generation() == generation && routine.IsRunning()) pendingSwaps.push_back({MenuHandle(&menu), routine});
    }
    if (!turnOn) return;
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnEnableInteractionMenus(hotspotFor, itemFor.get());
}

// Moves one menu over to a new target: closes it if it shows another one, waits out the fade,
// matches the interactions and turns it on. The menu can vanish during a wait or a call that runs
// lists, so the pointer is taken from the handle again afterwards.
engine::Routine PlayerMenus::SwapInteractionMenu(MenuHandle handle, engine::Ref<Hotspot> hotspotFor,
                                                 std::shared_ptr<InvItem> itemFor) {
    Menu* menu = handle.Get();
    if (!menu) co_return;
    RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    PlayerInteraction* interaction = ViriZeredoz::playerInteraction();
    // Decided: only a call for neither falls back on the hovered item and the selected hotspot;
    // a hover item left over from an earlier tap (a touch screen never clears it) must not
    // take over a menu opened for a hotspot.
    if (!itemFor && !hotspotFor.Get()) {
        if (inventory) itemFor = inventory->hoverItem;
        if (interaction) hotspotFor = interaction->GetActiveHotspot();
    }
    const bool otherItem = itemFor && menu->forItem != itemFor;
    // An item takes precedence: the hotspot is compared only when there is no item. A menu already
    // showing the same target is not turned off.
    const bool otherHotspot = !itemFor && hotspotFor.Get() && menu->TargetHotspot() != hotspotFor.Get();
    if (otherItem || otherHotspot) menu->TurnOff(true);
    while ((menu = handle.Get()) && menu->IsFading()) co_await engine::NextFrame{};
    if (!menu) co_return;
    if (interaction) interaction->ResetInteractionIndex();
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const bool includeInventory = settings && settings->cycleInventoryCursors;
    if (itemFor) {
        menu->MatchInteractions(itemFor, includeInventory);
    } else if (Hotspot* hotspot = hotspotFor.Get()) {
        menu->MatchInteractions(*hotspot, includeInventory);
    }
    if ((menu = handle.Get())) menu->TurnOn(true);
}

// Takes over ownership. RebuildMenus does not touch custom menus: they stay until
// UnregisterCustomMenu removes them, and are updated and drawn after the designed ones.
void PlayerMenus::RegisterCustomMenu(std::unique_ptr<Menu> menu) {
    if (!menu) return;
    customMenus.push_back(std::move(menu));
    customMenus.back()->Initalise();
}

void PlayerMenus::UnregisterCustomMenu(const Menu* menu) {
    const auto it = std::find_if(customMenus.begin(), customMenus.end(), [&](const auto& m) { return m.get() == menu; });
    if (it == customMenus.end()) return;
    // Raised before the menu is destroyed. This voids handles to the menus that live on as well,
    // and ends walks that watch the generation. A menu that is not registered has returned above
    // and leaves the handles valid.
    ++menusGeneration;
    customMenus.erase(it);
}

// ---- the per-frame pass ----

Vector2 PlayerMenus::Pointer() {
    if (const PlayerInput* input = ViriZeredoz::playerInput()) return input->GetInvertedMouse();
    // The engine counts the mouse position from the bottom of the screen, the menus from the top.
    // At a height of 1080, a mouse y of 200 becomes 880.
    const Vector2 p = engine::Input::mousePosition();
    return {p.x, static_cast<float>(engine::Screen::height()) - p.y};
}

// The counterpart of UpdateAllMenus for a scene load, limited to WhileLoading menus. Their
// elements are updated whether or not the menu is on yet, since `true` is passed in place of
// IsEnabled.
void PlayerMenus::UpdateLoadingMenus() {
    const int language = Options::GetLanguage();
    const std::uint64_t generation = menusGeneration;
    for (std::size_t i = 0; i < menus.size() && generation == menusGeneration; ++i) {
        Menu& menu = *menus[i];
        if (menu.appearType == AppearType::WhileLoading) UpdateMenu(menu, language, true);
    }
    if (generation == menusGeneration) UpdatePointerShields();
}

// Returns the shield with this index, creating shields up to it when there are too few; they are
// reused from frame to frame.
engine::RectTransform* PlayerMenus::ShieldAt(std::size_t index) {
    if (!shieldRoot) {
        engine::GameObject* root = engine::GameObject::Create("MenuPointerShields");
        engine::DontDestroyOnLoad(*root);
        // In front of every canvas a game makes.
        root->AddComponent<engine::Canvas>()->sortingOrder = 32767;
        shieldRoot = root;
        // Entries made for an earlier root must go, or they would be returned although they do not
        // hang under the new one.
        shields.clear();
    }
    while (shields.size() <= index) {
        engine::GameObject* shield = engine::GameObject::Create("Shield");
        engine::DontDestroyOnLoad(*shield);
        shield->transform().SetParent(&shieldRoot->transform(), false);
        engine::Image* image = shield->AddComponent<engine::Image>();
        // Fully transparent: the image is there to cover what lies behind a menu, not to be seen.
        image->color = {0, 0, 0, 0};
        auto* rect = shield->GetComponent<engine::RectTransform>();
        if (!rect) rect = shield->AddComponent<engine::RectTransform>();
        // Anchors and pivot sit at the top left corner, so a menu position measured downwards only
        // needs the sign of its y turned.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        shields.emplace_back(rect);
    }
    return shields[index].Get();
}

// Lays one shield over each designed or custom menu that can take clicks and switches off those
// left over. Canvas menus, disabled menus and menus that ignore mouse clicks get none.
void PlayerMenus::UpdatePointerShields() {
    std::size_t used = 0;
    const engine::Canvas* canvas = shieldRoot ? shieldRoot->GetComponent<engine::Canvas>() : nullptr;
    auto cover = [&](const Menu& menu) {
        if (menu.IsCanvasMenu() || !menu.isEnabled || menu.ignoreMouseClicks) return;
        engine::RectTransform* rect = ShieldAt(used++);
        // On first use the root does not exist until ShieldAt has made it, so its canvas is looked
        // up again here.
        if (!canvas) canvas = shieldRoot->GetComponent<engine::Canvas>();
        if (!rect || !canvas) return;
        const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
        const engine::Rect shown{menu.rect.x + menu.panOffset.x, menu.rect.y + menu.panOffset.y, menu.rect.width,
                                 menu.rect.height};
        // Menu rects are in screen pixels, shields in canvas units. With a scale of 2, a menu at
        // (200, 100) of size 400 x 300 gives the position (100, -50) and the size 200 x 150.
        rect->anchoredPosition = {shown.x / scale, -shown.y / scale};
        rect->sizeDelta = {shown.width / scale, shown.height / scale};
        if (!rect->gameObject().activeSelf()) rect->gameObject().SetActive(true);
    };
    for (const auto& menu : menus) cover(*menu);
    for (const auto& menu : customMenus) cover(*menu);
    // Shields beyond `used` are only switched off, ready for a frame that needs more of them.
    for (std::size_t i = used; i < shields.size(); ++i) {
        if (engine::RectTransform* rect = shields[i].Get(); rect && rect->gameObject().activeSelf()) {
            rect->gameObject().SetActive(false);
        }
    }
}

// The order matters: size changes, typing, appear rules and elements, then keys, then shields, and
// last the results are published and compared with the previous frame. An early return leaves the
// previously published values in place.
void PlayerMenus::UpdateAllMenus() {
    interactionMenuIsOn = std::any_of(menus.begin(), menus.end(), [](const auto& m) {
        return m->appearType == AppearType::OnInteraction && m->IsOn();
    });
    if (engine::Screen::width() != lastScreenWidth || engine::Screen::height() != lastScreenHeight) {
        // A lastScreenWidth below 1 means that no size was recorded yet, so the first call only
        // stores it.
        if (lastScreenWidth >= 1) {
            RecalculateAll();
            doResizeMenus = 1;
        }
        lastScreenWidth = engine::Screen::width();
        lastScreenHeight = engine::Screen::height();
    }
    // Repeats the layout after a short delay. A size change sets the counter to 1 and this line
    // raises it to 2 in the same frame, then to 3 in the next; in the one after that it reaches 4,
    // goes back to 0 and the layout runs again.
    if (doResizeMenus >= 1 && ++doResizeMenus >= 4) {
        doResizeMenus = 0;
        RecalculateAll();
        if (MainCamera* camera = ViriZeredoz::mainCamera()) camera->SetCameraRect();
        // Runs once more after SetCameraRect, so the menus are laid out with the camera rectangle
        // already updated.
        RecalculateAll();
    }
    if (engine::Time::frameCount() <= startFrame) return;
    TypeIntoSelectedBox();

    const int language = Options::GetLanguage();
    // The state is paused but time still runs, so the pause is applied again.
    if (CurrentState() == GameState::Paused && engine::Time::timeScale() > 0) {
        if (SceneSettings* sceneSettings = ViriZeredoz::sceneSettings()) sceneSettings->PauseGame();
    }
    // The passes collect into these working flags; the isMouseOver values are set from them only
    // after the passes, so readers get a whole frame's result.
    foundMouseOverMenu = foundMouseOverInteractionMenu = foundMouseOverInventory = false;
    elementIdentifier.clear();
    hotspotLabelOverride.clear();
    // Kept so that the hover sound plays only when the pointer reaches another element.
    MenuElement* lastOverElement = mouseOverElement.Get();
    mouseOverElement.Reset();
    mouseOverElementSlot = -1;

    const std::uint64_t generation = menusGeneration;
    // Both lists get the same walk; a change of generation stops it before `menu` is used again.
    auto pass = [&](std::vector<std::unique_ptr<Menu>>& list) {
        for (std::size_t i = 0; i < list.size() && generation == menusGeneration; ++i) {
            Menu& menu = *list[i];
            UpdateMenu(menu, language, menu.IsEnabled());
            if (generation != menusGeneration) return;
            // Unlike the element's identifier, the menu's is not cleared at the start of a frame;
            // it goes once the menu it names is off.
            if (!menu.IsEnabled() && menu.IsOff() && menuIdentifier == menu.idString) menuIdentifier.clear();
        }
    };
    pass(menus);
    pass(customMenus);
    if (generation != menusGeneration) return;

    foundCanKeyboardControl = false;
    // Comes after the passes, so a menu that its rule opened or closed in this frame is judged by
    // its new state.
    if (Menu* keyMenu = KeyboardControlledMenu()) {
        foundCanKeyboardControl = true;
        InputControlMenu(*keyMenu);
        if (generation != menusGeneration) return;
    }
    canKeyboardControl = foundCanKeyboardControl;

    UpdatePointerShields();
    isMouseOverMenu = foundMouseOverMenu;
    isMouseOverInteractionMenu = foundMouseOverInteractionMenu;
    isMouseOverInventory = foundMouseOverInventory;

    Menu* over = mouseOverMenu.Get();
    // Reported on a change only, not in each frame the pointer rests there; the identifiers of the
    // last frame serve for the comparison.
    if (over && (elementIdentifier != lastElementIdentifier || menuIdentifier != lastMenuIdentifier)) {
        MenuElement* element = mouseOverElement.Get();
        if (element && element != lastOverElement && element->hoverSound) {
            if (SceneSettings* sceneSettings = ViriZeredoz::sceneSettings()) {
                sceneSettings->PlayDefaultSound(element->hoverSound, false);
            }
        }
        if (EventManager* events = ViriZeredoz::eventManager()) {
            events->Call_OnMouseOverMenuElement(over, element, mouseOverElementSlot);
        }
    }
    lastElementIdentifier = elementIdentifier;
    lastMenuIdentifier = menuIdentifier;
}

// UpdateAllMenus works out updateElements before the appear rule runs, so a menu that its rule
// turns on here gets its elements updated from the next pass on.
void PlayerMenus::UpdateMenu(Menu& menu, int language, bool updateElements) {
    menu.UpdateMenuPosition();
    menu.HandleTransition();
    const std::uint64_t generation = menusGeneration;
    ApplyAppearRule(menu, Pointer());
    if (generation != menusGeneration) return;
    if (updateElements) UpdateElements(menu, language);
}

// whenVisible picks IsVisible over IsOn as the test. A hit only sets foundMouseOverMenu and a miss
// does not clear it, so one hit among the menus is enough for the frame.
void PlayerMenus::PointerCheck(const Menu& menu, Vector2 pointer, bool whenVisible) {
    const bool shown = whenVisible ? menu.IsVisible() : menu.IsOn();
    if (shown && !menu.ignoreMouseClicks && menu.IsPointInside(pointer)) foundMouseOverMenu = true;
}

// Decides by the menu's type whether it should be on now, and notes whether the pointer is over
// it. It runs on each pass, so TurnOff is called again and again while a condition fails and has
// to cope with a menu that is already off.
void PlayerMenus::ApplyAppearRule(Menu& menu, Vector2 p) {
    const GameState state = CurrentState();
    const bool paused = state == GameState::Paused;
    // TurnOn is called only for a menu that is off, so one already on is not started again in each
    // frame.
    auto turnOn = [&] {
        if (menu.IsOff()) menu.TurnOn(true);
    };
    switch (menu.appearType) {
        case AppearType::Manual:
        case AppearType::OnViewDocument:
            // Neither type is opened or closed here; only the pointer is checked.
            if (!menu.isLocked) PointerCheck(menu, p, true);
            break;
        case AppearType::DuringGameplay:
            // A lock keeps this menu from opening but does not close one that is on; a pause,
            // dialogue options or blocked gameplay do.
            if (GameplayIsRunning() && !menu.isLocked) {
                turnOn();
                PointerCheck(menu, p, false);
            } else if (paused || state == GameState::DialogOptions) {
                menu.TurnOff(true);
            } else if (menu.IsOn() && GameplayBlocked()) {
                menu.TurnOff(true);
            }
            break;
        case AppearType::DuringGameplayAndConversations:
            // Differs from DuringGameplay in staying open during dialogue options.
            if (!menu.isLocked && (state == GameState::Normal || state == GameState::DialogOptions)) {
                turnOn();
                PointerCheck(menu, p, false);
            } else if (paused) {
                menu.TurnOff(true);
            } else if (menu.IsOn() && GameplayBlocked()) {
                menu.TurnOff(true);
            }
            break;
        case AppearType::ExceptWhenPaused:
            if (!paused && !menu.isLocked) {
                turnOn();
                PointerCheck(menu, p, false);
            } else if (paused) {
                menu.TurnOff(true);
            }
            break;
        case AppearType::DuringCutscene:
            if (state == GameState::Cutscene && !menu.isLocked) {
                turnOn();
                if (menu.IsOn() && menu.IsPointInside(p)) foundMouseOverMenu = true;
            } else if (paused) {
                menu.TurnOff(true);
            } else if (menu.IsOn() && !GameplayBlocked()) {
                // While gameplay is still blocked the menu stays, even if the state is no longer
                // Cutscene.
                menu.TurnOff(true);
            }
            break;
        case AppearType::DuringConversation: {
            if (menu.IsEnabled() && !menu.isLocked && !menu.ignoreMouseClicks && menu.IsPointInside(p)) {
                foundMouseOverMenu = true;
            }
            const PlayerInput* input = ViriZeredoz::playerInput();
            if (input && input->IsInConversation(false) && state == GameState::DialogOptions) {
                turnOn();
            } else if (paused) {
                menu.ForceOff(false);
            } else {
                menu.TurnOff(true);
            }
            break;
        }
        case AppearType::MouseOver: {
            const PlayerInput* input = ViriZeredoz::playerInput();
            const bool dragging = input && input->GetDragState() == DragState::Moveable;
            // A menu with pauseWhenEnabled may stay open in the paused state, since the pause can
            // be its own doing. Dragging a Moveable keeps the menu from opening.
            if ((GameplayIsRunning() || (menu.pauseWhenEnabled && paused)) && !menu.isLocked && menu.IsPointInside(p) &&
                !dragging) {
                turnOn();
                if (!menu.ignoreMouseClicks) foundMouseOverMenu = true;
            } else if (menu.pauseWhenEnabled || !paused) {
                menu.TurnOff(true);
            } else {
                menu.ForceOff(false);
            }
            break;
        }
        case AppearType::OnInputKey: {
            if (menu.IsEnabled() && !menu.isLocked && !menu.ignoreMouseClicks && menu.IsPointInside(p)) {
                foundMouseOverMenu = true;
            }
            PlayerInput* input = ViriZeredoz::playerInput();
            // Without a key name, an input or a press in this frame, the menu is left as it is.
            if (menu.toggleKey.empty() || !input || !input->InputGetButtonDown(menu.toggleKey, true)) break;
            if (menu.IsEnabled()) {
                menu.TurnOff(true);
            } else if (paused) {
                // In a pause, opening goes through CrossFade, which turns the other menus off
                // first. Outside a pause the menu opens beside them.
                CrossFade(&menu);
            } else {
                menu.TurnOn(true);
            }
            break;
        }
        case AppearType::WhenSpeechPlays: {
            if (paused && !menu.showWhenPaused) {
                menu.TurnOff(true);
                break;
            }
            const Dialog* dialog = ViriZeredoz::dialog();
            if (dialog && dialog->GetLatestSpeech()) {
                turnOn();
            } else {
                menu.TurnOff(true);
            }
            break;
        }
        case AppearType::WhileLoading: {
            const SceneChanger* changer = ViriZeredoz::sceneChanger();
            if (changer && changer->isLoading) {
                turnOn();
            } else {
                menu.TurnOff(true);
            }
            break;
        }
        case AppearType::OnHotspot:
            // The label can come from a menu element's override as well as from the current
            // interaction.
            if (!GetHotspotLabel().empty() && !menu.isLocked && state != GameState::Cutscene) {
                turnOn();
            } else if (state == GameState::Cutscene) {
                menu.ForceOff(false);
            } else {
                menu.TurnOff(true);
            }
            break;
        case AppearType::WhileInventorySelected: {
            const RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
            if (inventory && inventory->SelectedItem()) {
                turnOn();
            } else {
                menu.TurnOff(true);
            }
            break;
        }
        case AppearType::OnContainer: {
            const PlayerInput* input = ViriZeredoz::playerInput();
            const bool open = input && input->activeContainer.Get() && !menu.isLocked;
            // In a pause only a blocking menu may go on showing the container.
            if (open && (GameplayIsRunning() || (paused && menu.IsBlocking()))) {
                PointerCheck(menu, p, true);
                turnOn();
            } else {
                menu.TurnOff(true);
            }
            break;
        }
        case AppearType::OnInteraction:
            // Opened and closed by the interaction menus themselves.
            if (menu.IsEnabled() && !menu.ignoreMouseClicks && menu.IsPointInside(p)) {
                foundMouseOverInteractionMenu = true;
            }
            break;
    }
}

// Prepares the slots for drawing and records what is under the pointer. Later menus in the pass
// overwrite what earlier ones recorded, so where menus overlap the frontmost one wins.
void PlayerMenus::UpdateElements(Menu& menu, int language) {
    if (menu.IsCanvasMenu()) return;
    const Vector2 p = Pointer();
    const bool pointerInside = menu.IsEnabled() && !menu.ignoreMouseClicks && menu.IsPointInside(p);
    if (pointerInside) {
        mouseOverMenu = MenuHandle(&menu);
        menuIdentifier = menu.idString;
    }
    for (std::size_t i = 0; i < menu.visibleElements.size(); ++i) {
        MenuElement& element = *menu.visibleElements[i];
        // With the pointer outside, overSlot is -1, which matches no slot in the loop below.
        const int overSlot = pointerInside ? element.SlotAt(p) : -1;
        for (int slot = 0; slot < element.numSlots; ++slot) {
            // A slot is active when the pointer is over it or when the keyboard selection rests on
            // it; the pointer counts only for clickable elements.
            const bool isActive = (slot == overSlot && element.isClickable) || menu.IsSelected(&element, slot);
            element.PreDisplay(slot, language, isActive);
        }
        if (overSlot >= 0 && element.SlotIsInteractive(overSlot)) {
            mouseOverElement = ElementHandle(&element);
            mouseOverElementSlot = overSlot;
            elementIdentifier = element.idString;
            const std::string label = element.GetHotspotLabelOverride(overSlot, language);
            // An empty override leaves one set by an earlier element in place.
            if (!label.empty()) hotspotLabelOverride = label;
        }
    }
}

// ---- clicks ----

void PlayerMenus::CheckForInput() {
    if (engine::Time::frameCount() <= startFrame) return;
    const PlayerInput* input = ViriZeredoz::playerInput();
    if (!input || input->GetMouseState() == MouseState::Normal) return;
    const std::uint64_t generation = menusGeneration;
    // Walks from front to back, custom menus first, so the topmost menu under the pointer gets the
    // click; the first menu to handle it ends the search.
    for (std::size_t i = customMenus.size(); i-- > 0 && generation == menusGeneration;) {
        if (i >= customMenus.size()) continue;
        Menu& menu = *customMenus[i];
        if (menu.IsEnabled() && !menu.ignoreMouseClicks && CheckClicks(menu)) return;
    }
    for (std::size_t i = menus.size(); i-- > 0 && generation == menusGeneration;) {
        if (i >= menus.size()) continue;
        Menu& menu = *menus[i];
        if (menu.IsEnabled() && !menu.ignoreMouseClicks && CheckClicks(menu)) return;
    }
}

// A result of true tells CheckForInput that the click is spent.
bool PlayerMenus::CheckClicks(Menu& menu) {
    if (menu.IsCanvasMenu()) return false;
    if (menu.isFading && !menu.HasTransition()) return false;
    PlayerInput* input = ViriZeredoz::playerInput();
    if (!input) return false;
    const Vector2 p = Pointer();
    if (menu.IsPointInside(p)) {
        mouseOverMenu = MenuHandle(&menu);
        menuIdentifier = menu.idString;
    }
    const MouseState state = input->GetMouseState();
    const DragState drag = input->GetDragState();
    // While something other than a menu is being dragged, the press does not count as a menu
    // click.
    if (state == MouseState::Normal || (drag != DragState::None && drag != DragState::Menu)) return false;
    for (std::size_t i = 0; i < menu.visibleElements.size(); ++i) {
        MenuElement* element = menu.visibleElements[i];
        const int slot = element->SlotAt(p);
        if (slot < 0 || !element->SlotIsInteractive(slot)) continue;
        // A hold goes to the first interactive element hit and is not reported as a finished
        // click.
        if (state == MouseState::HeldDown) {
            element->ProcessContinuousClick(menu, state);
            return false;
        }
        // Done before the click, so that a click on a text box can select it anew, while a click
        // on another element drops the old selection.
        DeselectInputBox();
        CheckClick(&menu, element, slot, state);
        return true;
    }
    return false;
}

// The last step shared by taps, simulated clicks and the submit button: turns the mouse state into
// one the elements expect and calls ProcessClick. The pending click is cleared before the element
// can run any lists.
void PlayerMenus::CheckClick(Menu* menu, MenuElement* element, int slot, MouseState mouseState) {
    if (!menu || !element) return;
    PlayerInput* input = ViriZeredoz::playerInput();
    if (input) input->ResetMouseClick();
    if (mouseState == MouseState::Normal) return;
    // Two quick taps on a menu are two taps, not a gesture.
    if (mouseState == MouseState::DoubleClick) mouseState = MouseState::SingleClick;
    // On a touch screen a lifted finger counts as a tap, except in OnInteraction menus and on the
    // two kinds named below. With other input methods a release does nothing.
    if (mouseState == MouseState::LetGo) {
        if (menu->appearType == AppearType::OnInteraction) return;
        const SettingsManager* settings = ViriZeredoz::settingsManager();
        const bool touch = settings && settings->inputMethod == InputMethod::TouchScreen;
        const std::string_view kind = element->KindName();
        if (!touch || kind == "MenuInventoryBox" || kind == "MenuCrafting") return;
        mouseState = MouseState::SingleClick;
    }
    element->ProcessClick(*menu, slot, mouseState);
}

// Goes straight to CheckClick, past the pointer and IsEnabled tests of CheckForInput. An unknown
// menu or element name arrives there as null and ends the call.
void PlayerMenus::SimulateClick(std::string_view menuName, std::string_view elementName, int slot) {
    Menu* menu = GetMenuWithName(menuName);
    CheckClick(menu, menu ? menu->GetElementWithName(elementName) : nullptr, slot, MouseState::SingleClick);
}

// The element has to belong to the named menu, since both are handed on together.
void PlayerMenus::SimulateClick(std::string_view menuName, MenuElement* element, int slot) {
    CheckClick(GetMenuWithName(menuName), element, slot, MouseState::SingleClick);
}

// ---- keys, controllers and text boxes ----

namespace {

const std::string kVerticalInput = "Vertical";
const std::string kHorizontalInput = "Horizontal";
const std::string kSubmitInput = "Submit";
// Real seconds a held direction waits before it repeats, and between repeats.
constexpr float kRepeatDelay = 0.4f;
constexpr float kRepeatInterval = 0.15f;
// MenuSlider::KeyboardControl's directions.
constexpr int kRight = 2;
constexpr int kLeft = 3;

int AxisDirection(PlayerInput& input, const std::string& name) {
    // Small movements are ignored: 0.6 gives 1 and -0.6 gives -1, but 0.3 or exactly 0.5 gives 0.
    const float value = input.InputGetAxisRaw(name);
    return value > 0.5f ? 1 : (value < -0.5f ? -1 : 0);
}

// A text box's name for a key ("A", "Alpha3", "Space") and the text it types; empty for a key
// a box never takes.
std::pair<std::string, std::string> BoxKey(engine::KeyCode key) {
    using engine::KeyCode;
    const std::string_view name = engine::KeyName(key);
    // Letter keys have lower-case names here: "a" gives the pair "A" and "a", since 'a' - 'a' +
    // 'A' is 'A'.
    if (key >= KeyCode::A && key <= KeyCode::Z) {
        return {std::string(1, static_cast<char>(name[0] - 'a' + 'A')), std::string(name)};
    }
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return {"Alpha" + std::string(name), std::string(name)};
    switch (key) {
        case KeyCode::Space: return {"Space", " "};
        case KeyCode::Backspace: return {"Backspace", ""};
        case KeyCode::Return: return {"Return", ""};
        default: return {};
    }
}

}  // namespace

void PlayerMenus::SelectInputBox(MenuInput& box, const Menu& menu) {
    // One box at a time holds the selection, so the old one is deselected before the handle moves
    // on. Selecting the same box again does not deselect it in between.
    if (MenuInput* old = SelectedInputBox(); old && old != &box) old->Deselect();
    selectedInputBox = ElementHandle(&box);
    selectedInputBoxMenuName = menu.title;
    box.isSelected = true;
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (settings && settings->inputMethod == InputMethod::TouchScreen) {
        KelvDebug::NotAvailableYet("The on-screen keyboard for text boxes (TouchScreenKeyboard)");
    }
}

void PlayerMenus::DeselectInputBox(const MenuElement* element) {
    MenuInput* box = SelectedInputBox();
    // With no element given, whichever box is selected is dropped; with one given, only if it is
    // that box.
    if (element && element != box) return;
    if (box) box->Deselect();
    selectedInputBox.Reset();
    selectedInputBoxMenuName.clear();
}

// The cast holds because SelectInputBox stores nothing but a MenuInput here. The result is null
// when no box is selected or when the handle's generation has passed.
MenuInput* PlayerMenus::SelectedInputBox() const { return static_cast<MenuInput*>(selectedInputBox.Get()); }

void PlayerMenus::TypeIntoSelectedBox() {
    MenuInput* box = SelectedInputBox();
    if (!box) return;
    const Menu* menu = box->parentMenu;
    // A box that is hidden, has no menu or sits in a disabled menu loses the selection, so keys do
    // not go to a box the player cannot see.
    if (!box->isVisible || !menu || !menu->IsEnabled()) {
        DeselectInputBox();
        return;
    }
    if (!engine::Input::anyKeyDown()) return;
    const std::uint64_t generation = menusGeneration;
    // Tests the keys one by one, so several pressed in the same frame are all typed, in the order
    // of their codes.
    for (int k = 1; k < static_cast<int>(engine::KeyCode::Count); ++k) {
        const auto key = static_cast<engine::KeyCode>(k);
        if (!engine::Input::GetKeyDown(key)) continue;
        const auto [name, character] = BoxKey(key);
        if (name.empty()) continue;
        // Return may click a button whose list changes the selection or rebuilds the menus.
        const std::string menuName = selectedInputBoxMenuName;
        // menuName is a copy because the call may clear selectedInputBoxMenuName. Afterwards the
        // loop goes on only if `box` is still the selected one in the same generation.
        box->CheckForInput(name, character, false, menuName);
        if (generation != menusGeneration || SelectedInputBox() != box) return;
    }
}

// The menu must be on, clickable and not a canvas menu. The KeyboardOrController method is then
// enough; with others the game must be paused, showing dialogue options, or in running gameplay
// with the input's own switch for it set.
bool PlayerMenus::CanKeyboardControl(const Menu& menu) const {
    if (menu.IsCanvasMenu() || !menu.IsOn() || !menu.IsClickable()) return false;
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (settings && settings->inputMethod == InputMethod::KeyboardOrController) return true;
    const GameState state = CurrentState();
    if (state == GameState::Paused || state == GameState::DialogOptions) return true;
    const PlayerInput* input = ViriZeredoz::playerInput();
    return GameplayIsRunning() && input && input->canKeyboardControlMenusDuringGameplay;
}

// One menu at a time gets the keys: the frontmost one that allows it, custom menus before designed
// ones.
Menu* PlayerMenus::KeyboardControlledMenu() const {
    for (std::size_t i = customMenus.size(); i-- > 0;) {
        if (CanKeyboardControl(*customMenus[i])) return customMenus[i].get();
    }
    for (std::size_t i = menus.size(); i-- > 0;) {
        if (CanKeyboardControl(*menus[i])) return menus[i].get();
    }
    return nullptr;
}

void PlayerMenus::FindFirstSelectedElement() {
    Menu* menu = KeyboardControlledMenu();
    // Selects anew when the menu asks for it, or when it has a selected_element that
    // SelectedElement no longer finds.
    if (menu && (menu->autoSelectFirstVisibleElement || (menu->selected_element && !menu->SelectedElement()))) {
        menu->SelectFirstElement();
    }
}

void PlayerMenus::InputControlMenu(Menu& menu) {
    PlayerInput* input = ViriZeredoz::playerInput();
    if (!input) return;
    // Real time, since the game's time may stand still while a pause menu is open.
    const float now = engine::Time::realtimeSinceStartup();
    // A new direction acts at once; held, it repeats after a delay.
    auto fires = [&](int direction, int& held) {
        if (direction == 0) {
            held = 0;
            return false;
        }
        // A direction pressed at 10.0 s acts at once, again at 10.4 s and then every 0.15 s, at
        // 10.55 and 10.7. Going back to 0 resets `held`, so the next press acts at once again.
        if (direction != held) {
            held = direction;
            navigationRepeatAt = now + kRepeatDelay;
            return true;
        }
        if (now < navigationRepeatAt) return false;
        navigationRepeatAt = now + kRepeatInterval;
        return true;
    };
    // Up is positive on the vertical axis and goes back through the slots.
    const int vertical = AxisDirection(*input, kVerticalInput);
    if (fires(vertical, heldVertical)) menu.MoveSelection(-vertical);
    const int horizontal = AxisDirection(*input, kHorizontalInput);
    if (fires(horizontal, heldHorizontal)) {
        // Left and right change the value of a selected slider; on another element they move the
        // selection.
        if (auto* slider = dynamic_cast<MenuSlider*>(menu.SelectedElement())) {
            slider->KeyboardControl(horizontal > 0 ? kRight : kLeft);
        } else {
            menu.MoveSelection(horizontal);
        }
    }
    // While a text box is selected the submit button is ignored here, so confirming the typed text
    // does not also click the selected element.
    if (SelectedInputBox() || !input->InputGetButtonDown(kSubmitInput)) return;
    MenuElement* element = menu.SelectedElement();
    // A slider moves with left and right; a click would move it to the pointer.
    if (!element || dynamic_cast<MenuSlider*>(element)) return;
    CheckClick(&menu, element, menu.selected_slot, MouseState::SingleClick);
}

// ---- lookups ----

namespace {
// Reports lookups made too early: the manager has designed menus but there are no runtime copies
// yet. A manager without menus is no error; the lookup then simply finds nothing.
bool MenusNotBuilt(const PlayerMenus& playerMenus, std::string_view caller) {
    const MenuManager* manager = ViriZeredoz::menuManager();
    if (!playerMenus.menus.empty() || !manager || manager->menus.empty()) return false;
    KelvDebug::LogError("A custom script is calling 'PlayerMenus." + std::string(caller) +
                        " ()' before the Menus have been initialised - consider adjusting your script's Script "
                        "Execution Order.");
    return true;
}
}  // namespace

Menu* PlayerMenus::GetMenuWithName(std::string_view name) const {
    if (MenusNotBuilt(*this, "GetMenuWithName")) return nullptr;
    // Tokens are converted in the name asked for, while menu titles are compared as stored. The
    // first match wins, and custom menus are not searched.
    const std::string title = DodEduz::ConvertTokens(std::string(name));
    for (const auto& menu : menus) {
        if (menu->title == title) return menu.get();
    }
    return nullptr;
}

MenuElement* PlayerMenus::GetElementWithName(std::string_view menuName, std::string_view elementName) const {
    if (MenusNotBuilt(*this, "GetElementWithName")) return nullptr;
    const Menu* menu = GetMenuWithName(menuName);
    return menu ? menu->GetElementWithName(elementName) : nullptr;
}

// An override from the element under the pointer wins over the interaction's label. The view
// points into text owned elsewhere, so it must be used or copied before that text changes.
std::string_view PlayerMenus::GetHotspotLabel() const {
    if (!hotspotLabelOverride.empty()) return hotspotLabelOverride;
    const PlayerInteraction* interaction = ViriZeredoz::playerInteraction();
    return interaction ? std::string_view(interaction->interactionLabel) : std::string_view();
}

// Looks at the designed menus only. excludingMenu lets a menu ask about the others; null leaves
// none out.
bool PlayerMenus::ArePauseMenusOn(const Menu* excludingMenu) const {
    return std::any_of(menus.begin(), menus.end(), [&](const auto& m) {
        return m.get() != excludingMenu && m->IsEnabled() && m->IsBlocking();
    });
}

bool PlayerMenus::IsSavingLocked(const Action* callingAction) const {
    if (lockSave) return true;
    const ActionListManager* lists = ViriZeredoz::actionListManager();
    return lists && lists->IsGameplayBlocked(callingAction);
}

// ---- cross-fades ----

void PlayerMenus::CrossFade(Menu* to, const Menu* from) {
    // Shows `to` and turns the other designed menus off, apart from the menu of an active
    // conversation. If one of them has to fade out, `to` waits in crossFadeTo for CheckCrossfade;
    // otherwise it opens at once. Nothing happens when `to` is null, locked or already enabled.
    if (!to) return;
    if (to->isLocked) {
        KelvDebug::Log("Cannot crossfade to menu " + to->title + " as it is locked.");
        return;
    }
    if (to->IsEnabled()) return;
    // Read before the menus turn off: turning off clears a menu's own opener.
    const std::string opener = from ? from->title : std::string();
    crossFadeFrom.Reset();
    const std::uint64_t generation = menusGeneration;
    const PlayerInput* input = ViriZeredoz::playerInput();
    for (std::size_t i = 0; i < menus.size() && generation == menusGeneration; ++i) {
        Menu& menu = *menus[i];
        if (!menu.IsVisible()) {
            menu.ForceOff(false);
        } else if (menu.appearType == AppearType::OnHotspot || menu.fadeSpeed <= 0 || !menu.HasTransition()) {
            // Menus shut this way are not waited for and do not become crossFadeFrom.
            menu.ForceOff(false);
        } else if (menu.appearType == AppearType::DuringConversation && input && input->IsInConversation(false)) {
            KelvDebug::LogWarning("Cannot turn off Menu '" + menu.title + "' as a Conversation is currently active.");
        } else {
            menu.TurnOff(true);
            // With several menus fading out, the last one in the list is the one waited for.
            crossFadeFrom = MenuHandle(&menu);
        }
    }
    if (generation != menusGeneration) return;
    // Set after the loop, because `to` is in the list too, and being forced off there would clear
    // its opener.
    to->openedBy = opener;
    if (crossFadeFrom.Get()) {
        crossFadeTo = MenuHandle(to);
    } else {
        to->TurnOn(true);
    }
}

void PlayerMenus::CheckCrossfade(Menu* from) {
    Menu* to = crossFadeTo.Get();
    // Only the menu that CrossFade recorded sets off the second half; a call for another menu does
    // nothing.
    if (!to || crossFadeFrom.Get() != from) return;
    // Both handles are emptied first, so a nested call made while the menus turn off and on finds
    // no cross-fade left to finish.
    crossFadeTo.Reset();
    crossFadeFrom.Reset();
    from->ForceOff(true);
    to->TurnOn(true);
}

void PlayerMenus::OnTurnOffMenu(Menu*) {}

// ---- drawing ----

void PlayerMenus::DrawLoadingMenus() {
    // Draws the same menus that UpdateLoadingMenus updates and leaves the rest out.
    const int language = Options::GetLanguage();
    for (std::size_t i = 0; i < menus.size(); ++i) {
        if (menus[i]->appearType == AppearType::WhileLoading) menus[i]->Draw(language);
    }
}

void PlayerMenus::DrawMenus() {
    const int language = Options::GetLanguage();
    // Later menus are drawn over earlier ones, and custom menus over both; CheckForInput walks the
    // other way so that clicks agree with what is seen.
    for (std::size_t i = 0; i < menus.size(); ++i) menus[i]->Draw(language);
    for (std::size_t i = 0; i < customMenus.size(); ++i) customMenus[i]->Draw(language);
}

// ---- saved state ----

std::string PlayerMenus::CreateMenuLockData() const {
    // With menu "1" locked and menu "2" not, this gives "1:True|2:False". LoadMainData takes the
    // same form apart, so the two must change together.
    std::string out;
    for (const auto& menu : menus) {
        if (!out.empty()) out += '|';
        out += menu->idString;
        out += ':';
        out += BoolText(menu->isLocked);
    }
    return out;
}

std::string PlayerMenus::CreateMenuVisibilityData() const {
    std::string out;
    for (const auto& menu : menus) {
        // Only manually controlled menus are written, as LoadMainData applies the value to no
        // others.
        if (!menu->IsManualControlled()) continue;
        if (!out.empty()) out += '|';
        out += menu->idString;
        out += ':';
        out += BoolText(menu->IsEnabled());
    }
    return out;
}

std::string PlayerMenus::CreateElementVisibilityData() const {
    std::string out;
    for (const auto& menu : menus) {
        // A menu without elements gets no entry. Two menus with elements give, for example,
        // "4:10=True+11=False|5:3=True".
        if (menu->elements.empty()) continue;
        if (!out.empty()) out += '|';
        out += menu->idString;
        out += ':';
        for (std::size_t i = 0; i < menu->elements.size(); ++i) {
            if (i > 0) out += '+';
            out += menu->elements[i]->idString;
            out += '=';
            out += BoolText(menu->elements[i]->isVisible);
        }
    }
    return out;
}

void PlayerMenus::SaveMainData(MainData& mainData) const {
    // The texts cover the designed menus; custom menus are not part of them.
    mainData.menuLockData = CreateMenuLockData();
    mainData.menuVisibilityData = CreateMenuVisibilityData();
    mainData.menuElementVisibilityData = CreateElementVisibilityData();
    mainData.menuJournalData = MenuJournal::CreateJournalData(menus);
}

void PlayerMenus::LoadMainData(const MainData& mainData) {
    // Looked up anew for each entry, because turning a menu on or off can rebuild the list. An ID
    // that no longer exists gives null, and its entry is skipped.
    auto menuWithID = [this](int id) -> Menu* {
        for (const auto& menu : menus) {
            if (menu->id == id) return menu.get();
        }
        return nullptr;
    };
    ForEachPart(mainData.menuLockData, '|', [&](std::string_view entry) {
        const auto parsed = SplitIdEntry(entry, ':');
        const std::optional<bool> locked = parsed ? ParseBool(parsed->second) : std::nullopt;
        if (Menu* menu = parsed ? menuWithID(parsed->first) : nullptr; menu && locked) menu->isLocked = *locked;
    });
    ForEachPart(mainData.menuVisibilityData, '|', [&](std::string_view entry) {
        const auto parsed = SplitIdEntry(entry, ':');
        const std::optional<bool> on = parsed ? ParseBool(parsed->second) : std::nullopt;
        Menu* menu = parsed ? menuWithID(parsed->first) : nullptr;
        // The menu must be under manual control now, whatever the saved text lists.
        if (!menu || !on || !menu->IsManualControlled()) return;
        // Such a menu is forced off whatever the saved value says. Its turn-off list is not run
        // then, which the warning tells the designer.
        if (menu->ShouldTurnOffWhenLoading()) {
            if (menu->IsOn() && menu->actionListOnTurnOff) {
                KelvDebug::LogWarning("The '" + menu->title + "' menu's 'ActionList On Turn Off' (" +
                                      std::string(menu->actionListOnTurnOff->GetName()) +
                                      ") was not run because the menu was turned off as a result of loading.  The "
                                      "SavesList element's 'ActionList after loading' can be used to run the same "
                                      "Actions instead.");
            }
            menu->ForceOff(true);
        } else if (*on) {
            menu->TurnOn(false);
        } else {
            menu->TurnOff(false);
        }
    });
    ForEachPart(mainData.menuElementVisibilityData, '|', [&](std::string_view entry) {
        const auto parsed = SplitIdEntry(entry, ':');
        Menu* menu = parsed ? menuWithID(parsed->first) : nullptr;
        if (!menu) return;
        ForEachPart(parsed->second, '+', [&](std::string_view part) {
            const auto element = SplitIdEntry(part, '=');
            const std::optional<bool> visible = element ? ParseBool(element->second) : std::nullopt;
            MenuElement* target = element ? menu->GetElementWithID(element->first) : nullptr;
            if (target && visible) target->SetVisible(*visible);
        });
        // The visible elements and the layout are redone once per menu, after its elements are
        // set; otherwise UpdateElements and CheckClicks would go on walking the old list.
        menu->ResetVisibleElements();
        menu->Recalculate();
    });
    MenuJournal::LoadJournalData(menus, mainData.menuJournalData);
}

}  // namespace Kelv
