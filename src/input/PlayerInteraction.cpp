/*
 * Turns the frame's pointer state into hotspot selection and starts the interaction a click
 * chooses. UpdateInteraction goes through HandleInteractionMenu to the click handler that suits
 * the interaction method; it looks for a hotspot under the pointer, keeps it in hotspot and passes
 * accepted clicks to ClickButton, which menu icons and item use also reach. ClickButton copies the
 * chosen Button into button, UseObject deselects the hotspot, and RunButton starts a list, an
 * asset or a message. These steps share runSerial: a new run or a stop raises it, and the older
 * run gives up at its next check. PlayerInput must be updated earlier in the frame.
 */
#include "input/PlayerInteraction.h"

#include "actions/ActionList.h"
#include "actions/ActionListAsset.h"
#include "actions/ActionListManager.h"
#include "actions/Interaction.h"
#include "core/DodEduz.h"
#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/Variables.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/media/Camera.h"
#include "engine/media/Collider.h"
#include "engine/media/Physics.h"
#include "input/CursorManager.h"
#include "input/InputServices.h"
#include "input/PlayerInput.h"
#include "inventory/InventoryManager.h"
#include "inventory/RuntimeInventory.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "options/Options.h"
#include "save/ConstantID.h"

namespace Kelv {

namespace {

// HeldDown and LetGo are left out, so holding the pointer on a hotspot does not run its
// interaction again every frame.
bool IsClick(MouseState state) {
    return state == MouseState::SingleClick || state == MouseState::DoubleClick || state == MouseState::RightClick;
}

// Takes null, so a physics result can be passed straight in. A disabled or inactive hotspot counts
// as none.
Hotspot* HotspotOf(engine::Component* collider) {
    if (!collider) return nullptr;
    Hotspot* found = collider->gameObject().GetComponent<Hotspot>();
    return found && found->isActiveAndEnabled() ? found : nullptr;
}

void SetCorrectGameState() {
    if (ActionListManager* lists = ViriZeredoz::actionListManager()) lists->SetCorrectGameState();
}

// An inventory button answers the item in the mode it is used in: given or used (every button
// matches when the settings cannot give items).
bool MatchesSelectMode(const Button& b) {
    if (!RuntimeInventory::CanGiveItems()) return true;
    const RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    const bool giving = inventory && inventory->IsGivingItem();
    // Both sides are yes-or-no answers that must agree: a Give button matches while an item is
    // being given, and a button of another mode matches while it is not.
    return (b.selectItemMode == SelectItemMode::Give) == giving;
}

void DeselectItem() {
    RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    if (inventory && inventory->SelectedItem()) inventory->SetNull();
}

// Runs an item's unhandled list for `target`; false when there is none.
bool RunUnhandledInventory(Hotspot& target, int itemID) {
    RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    const InventoryManager* manager = ViriZeredoz::inventoryManager();
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!inventory) return false;
    const InvItemPtr item = inventory->GetItem(itemID);
    ActionListAsset* asset = nullptr;
    // The item's own list comes before the inventory-wide ones; of those two, the current mode
    // picks between giving and using.
    if (item && item->unhandledActionList) {
        asset = item->unhandledActionList;
    } else if (inventory->IsGivingItem()) {
        asset = inventory->unhandledGive;
    } else {
        asset = inventory->unhandledHotspot;
    }
    // False tells UseObject that nothing was started, so it restores the game state itself.
    if (!asset) return false;
    // The item is put down only after IsGivingItem has been read above, and before the list
    // starts.
    if (settings && settings->inventoryDisableUnhandled) DeselectItem();
    if (manager && manager->passUnhandledHotspotAsParameter) {
        DodEduz::RunActionListAsset(asset, &target.gameObject());
    } else {
        DodEduz::RunActionListAsset(asset, -1, 0);
    }
    return true;
}

SelectInteractions SelectStyle(const SettingsManager& settings) {
    // A touch screen ignores the selectInteractions setting and works as a menu that is clicked.
    if (settings.inputMethod == InputMethod::TouchScreen) return SelectInteractions::ClickingMenu;
    return settings.selectInteractions;
}

bool MouseOverInteractionMenu() {
    const PlayerMenus* menus = ViriZeredoz::playerMenus();
    return menus && menus->IsMouseOverInteractionMenu();
}

}  // namespace

// ---- the frame ----

void PlayerInteraction::UpdateInteraction() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const StateHandler* state = ViriZeredoz::stateHandler();
    if (!settings || !state) return;
    // Set before the gameplay check, so the mask follows the layer setting outside gameplay too.
    hotspotLayerMask = engine::Layers::Bit(engine::Layers::NameToLayer(settings->hotspotLayer));
    // Interaction menus that pause the game come with the menus.
    if (!state->IsInGameplay()) return;
    PlayerInput* input = ViriZeredoz::playerInput();
    // While a moveable is dragged the selection is dropped at once and detection is skipped, so
    // hotspots the pointer passes over are not picked up.
    if (input && input->GetDragState() == DragState::Moveable) {
        DeselectHotspot(true);
        return;
    }
    if (input && input->GetMouseState() == MouseState::RightClick && InputServices::IsItemSelected()) {
        // Deselecting or examining the item on a right click comes with the inventory.
    }
    // When the cursor cannot be read, the selection stays as it was instead of being cleared.
    if (input && input->IsCursorReadable()) HandleInteractionMenu();
}

void PlayerInteraction::HandleInteractionMenu() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    // Settings are used without a check here, so a caller must make sure they exist, as
    // UpdateInteraction does. With a custom script the selection is left entirely to that script.
    if (settings->interactionMethod == Kelv_InteractionMethod::CustomScript) return;
    PlayerInput* input = ViriZeredoz::playerInput();
    const bool overMenu = InputServices::IsMouseOverMenu();
    const engine::Vector2 pointer = input ? input->GetMousePosition() : engine::Vector2::zero();
    const bool inView = engine::Camera::main() && input && input->IsMouseOnScreen();
    (void)pointer;
    if (!overMenu && inView && !(input && input->ActiveArrowsDisablingHotspots())) {
        if (settings->interactionMethod == Kelv_InteractionMethod::ChooseHotspotThenInteraction) {
            if (SelectStyle(*settings) == SelectInteractions::CyclingCursorAndClickingHotspot) {
                InputServices::NotAvailable("Cycling interactions with the cursor");
                ContextSensitiveClick();
            } else if (!MouseOverInteractionMenu()) {
                // Reached only with the pointer off the interaction menu. Otherwise a click on one
                // of its icons could count as a click on empty space, which closes the menu.
                ChooseHotspotThenInteractionClick();
            }
            return;
        }
        // Serves both ContextSensitive and ChooseInteractionThenHotspot, the two methods left at
        // this point.
        ContextSensitiveClick();
        return;
    }
    // Over another menu, off screen or with arrows blocking hotspots, the selection is dropped. It
    // is kept while the pointer is on the interaction menu, so moving to an icon does not lose the
    // hotspot the menu belongs to.
    if (!MouseOverInteractionMenu()) DeselectHotspot(false);
}

void PlayerInteraction::ContextSensitiveClick() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    PlayerInput* input = ViriZeredoz::playerInput();
    if (!input) return;
    const MouseState click = input->GetMouseState();
    // Double-tap mode is suspended while an item is selected in drag-and-drop, so that dropping it
    // on a hotspot works without a second tap.
    const bool doubleTapMode = settings->inputMethod == InputMethod::TouchScreen && settings->doubleTapHotspots &&
                               !(InputServices::IsItemSelected() && settings->inventoryDragDrop);
    // Here detection runs on taps alone: the first tap on a hotspot selects it and a further tap
    // on the same one uses it. A right click acts on whatever is already selected.
    if (doubleTapMode) {
        if (click == MouseState::SingleClick || click == MouseState::DoubleClick) {
            ContextSensitiveClick_Process(true, CheckForHotspots());
        } else if (click == MouseState::RightClick) {
            HandleInteraction();
        }
        return;
    }
    // Outside double-tap mode the hotspot follows the pointer every frame, and this must come
    // before the click test so that a click acts on what is under the pointer now.
    ContextSensitiveClick_Process(false, CheckForHotspots());
    // The mouse state is read again rather than taken from click, so a click that was reset during
    // the selection step is not acted on.
    if (!InputServices::IsMouseOverMenu() && hotspot.Get() && IsClick(input->GetMouseState())) HandleInteraction();
}

void PlayerInteraction::ContextSensitiveClick_Process(bool doubleTap, Hotspot* newHotspot) {
    Hotspot* selected = hotspot.Get();
    const PlayerInput* input = ViriZeredoz::playerInput();
    if (selected && !newHotspot) {
        DeselectHotspot(false);
        return;
    }
    if (!newHotspot) return;
    // Dragging to move the player sweeps the pointer over the scene; hotspots on the way are not
    // selected, and a selected one is let go.
    if (input && input->GetMouseState() == MouseState::HeldDown && input->GetDragState() == DragState::Player) {
        DeselectHotspot(false);
        return;
    }
    if (newHotspot != selected) {
        // Must come before the assignment: DeselectHotspot works on whatever hotspot holds, so
        // afterwards it would deselect the new one.
        DeselectHotspot(false);
        hotspot = newHotspot;
        lastHotspot = newHotspot;
        newHotspot->Select();
        return;
    }
    // Reached only when the hotspot was selected earlier. With A selected, a tap on B selects B
    // and returns above; the next tap on B gets here and runs it.
    if (doubleTap) HandleInteraction();
}

void PlayerInteraction::HandleInteraction() {
    Hotspot* target = hotspot.Get();
    PlayerInput* input = ViriZeredoz::playerInput();
    if (!target || !input) return;
    const MouseState click = input->GetMouseState();
    const bool itemSelected = InputServices::IsItemSelected();
    if (click == MouseState::SingleClick || click == MouseState::DoubleClick) {
        // A selected item takes precedence over the hotspot's use interaction. The two -1
        // arguments mean no particular icon, hence the first use button, and no item.
        if (!itemSelected && target->HasContextUse()) {
            ClickButton(InteractionType::Use, -1, -1, target);
            return;
        }
        if (itemSelected) {
            // The selected item is used on the hotspot: its inventory button, else its unhandled list.
            ClickButton(InteractionType::Inventory, -1, InputServices::SelectedItemID(), target);
            return;
        }
        const CursorManager* cursors = ViriZeredoz::cursorManager();
        // A left click examines only when there is no use interaction, no item is selected and the
        // cursor settings allow it.
        if (target->HasContextLook() && cursors && cursors->leftClickExamine) {
            ClickButton(InteractionType::Examine, -1, -1, target);
        } else if (target->walkToMarker.Get()) {
            InputServices::NotAvailable("Walking the player to a hotspot");
        }
        return;
    }
    // With an item selected, a right click does nothing here.
    if (click == MouseState::RightClick && !itemSelected && target->HasContextLook()) {
        ClickButton(InteractionType::Examine, -1, -1, target);
    }
}

// ---- finding ----

Hotspot* PlayerInteraction::HotspotAtScreenPoint(engine::Vector2 screenPoint) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const std::uint32_t mask = settings ? engine::Layers::Bit(engine::Layers::NameToLayer(settings->hotspotLayer)) : 0;
    // Without settings the mask is 0, and the search ends before any physics query.
    if (mask == 0) return nullptr;
    const engine::Ray ray = engine::Physics::ScreenPointToRay(*camera, screenPoint);
    // In an orthographic view the ray's origin already gives the x and y to test.
    engine::Vector2 planePoint{ray.origin.x, ray.origin.y};
    // A ray with direction.z of 0 runs parallel to the scene's plane; skipping it avoids a
    // division by zero, and the origin's x and y are kept.
    if (!camera->orthographic && ray.direction.z != 0) {
        // A perspective view of a 2D scene: the point where the ray meets the scene's plane.
        const float t = -ray.origin.z / ray.direction.z;
        // The plane is z = 0. With the camera ray starting at z = -10 and direction.z = 0.5, t is
        // 10 / 0.5 = 20, and the point reached has z = -10 + 20 x 0.5 = 0.
        const engine::Vector3 p = ray.GetPoint(t);
        planePoint = {p.x, p.y};
    }
    // 2D colliders win over 3D ones. A 2D collider without an active hotspot does not end the
    // search; the 3D ray is still tried.
    if (Hotspot* found = HotspotOf(engine::Physics2D::OverlapPoint(planePoint, mask))) return found;
    engine::RaycastHit hit;
    const float reach = settings ? settings->hotspotRaycastLength : 100.0f;
    // The collider the ray reports decides: if it has no active hotspot the answer is null, even
    // with a hotspot further along the ray.
    if (engine::Physics::Raycast(ray, reach, mask, hit)) return HotspotOf(hit.collider);
    return nullptr;
}

Hotspot* PlayerInteraction::CheckForHotspots() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const PlayerInput* input = ViriZeredoz::playerInput();
    if (!settings || !input || !input->IsMouseOnScreen()) return nullptr;
    // In drag-and-drop mode a pointer at exactly (0, 0) counts as having no position, so the
    // bottom-left corner pixel finds nothing.
    if (settings->inventoryDragDrop &&
        engine::Vector2::ExactlyEqual(input->GetMousePosition(), engine::Vector2::zero())) {
        return nullptr;
    }
    if (input->GetDragState() == DragState::_Camera) return nullptr;
    // The hotspot set through SetActiveHotspot is returned as it is, with no pointer test and no
    // boundary test.
    if (settings->hotspotDetection == HotspotDetection::CustomScript) return manualHotspot.Get();
    if (settings->hotspotDetection == HotspotDetection::PlayerVicinity) {
        KelvDebug::LogWarning(
            "Both a Player and a Hotspot Detector on that Player are required for Hotspots to be detected by 'Player "
            "Vicinity'");
    }
    Hotspot* candidate = HotspotAtScreenPoint(input->GetMousePosition());
    // A hotspot whose boundary the player is outside counts as nothing under the pointer, so the
    // callers deselect it if it was selected.
    if (candidate && !candidate->PlayerIsWithinBoundary()) return nullptr;
    return candidate;
}

// Runs the detection afresh rather than reading hotspot, and leaves the selection untouched.
bool PlayerInteraction::IsMouseOverHotspot() { return CheckForHotspots() != nullptr; }

// ---- selection ----

void PlayerInteraction::SetActiveHotspot(Hotspot* target) {
    // CheckForHotspots hands manualHotspot back under custom detection, while hotspot is the
    // current selection; setting both makes the choice count at once. A null target clears both.
    manualHotspot = target;
    hotspot = target;
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings || settings->hotspotDetection != HotspotDetection::CustomScript) {
        KelvDebug::LogWarning(
            "The 'Hotspot detection method' setting must be set to 'Custom Script' in order for Hotspots to be set "
            "active manually.");
    }
}

void PlayerInteraction::DeselectHotspot(bool isInstant) {
    Hotspot* selected = hotspot.Get();
    if (!selected) return;
    // Cleared before the hotspot is told, so code that runs during the deselection finds no
    // selection, and a nested call returns at the check above.
    hotspot.Reset();
    if (isInstant) {
        selected->DeselectInstant();
    } else {
        selected->Deselect();
    }
}

void PlayerInteraction::StopInteraction() {
    // Raising the serial cancels the run in progress. That run will then not clear its own button,
    // which is why hasButton is reset here.
    ++runSerial;
    hasButton = false;
    inPreInteractionCutscene = false;
    hotspotMovingTo.Reset();
}

void PlayerInteraction::StopMovingToHotspot() {
    // The event goes first because StopInteraction resets hotspotMovingTo, and listeners need to
    // be given the hotspot.
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnHotspotStopMovingTo(hotspotMovingTo.Get());
    StopInteraction();
}

void PlayerInteraction::UseInventoryOnHotspot(Hotspot* target, int itemID, bool requireCarry) {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    // The carry check applies only to the custom-script method; with the other methods
    // requireCarry changes nothing. A missing inventory counts as not carrying the item.
    if (settings && settings->interactionMethod == Kelv_InteractionMethod::CustomScript && requireCarry &&
        !(inventory && inventory->IsCarryingItem(itemID))) {
        KelvDebug::Log("Cannot use item with ID " + std::to_string(itemID) + " as the player is not carrying it.");
        return;
    }
    ClickButton(InteractionType::Inventory, -1, itemID, target);
}

// ---- carrying out an interaction ----

void PlayerInteraction::ClickButton(InteractionType type, int cursorID, int itemID, Hotspot* clickedHotspot) {
    inPreInteractionCutscene = false;
    const std::uint64_t run = ++runSerial;  // ends a run still in progress
    // A null hotspot means the one already selected is used.
    if (clickedHotspot) {
        hotspot = clickedHotspot;
        lastHotspot = clickedHotspot;
    }
    Hotspot* target = hotspot.Get();
    if (!target) {
        KelvDebug::LogWarning("Cannot process Hotspot interaction, because no Hotspot was set!");
        hasButton = false;
        return;
    }
    // Done once a target is known, so a call that finds no hotspot leaves the click for later
    // readers.
    if (PlayerInput* input = ViriZeredoz::playerInput()) {
        input->ResetMouseClick();
        input->ResetClick();
    }
    // Button keeps its old contents, so the flag must be down until a new choice is made;
    // otherwise an earlier run's button could be run again.
    hasButton = false;

    const Button* chosen = nullptr;
    switch (type) {
        case InteractionType::Use:
            if (cursorID == -1) {
                chosen = target->GetFirstUseButton();
            } else {
                // The first enabled button with the icon wins. With icons 3 (disabled), 3 and 5,
                // asking for 3 gives the second button.
                for (const Button& b : target->useButtons) {
                    if (b.iconID == cursorID && !b.isDisabled) {
                        chosen = &b;
                        break;
                    }
                }
                if (!chosen) {
                    // The hotspot does not offer this icon: the cursor settings' list for it.
                    const CursorManager* cursors = ViriZeredoz::cursorManager();
                    ActionListAsset* unhandled = cursors ? cursors->GetUnhandledInteraction(cursorID) : nullptr;
                    // Ends here with the click already used up; no interaction event is sent on
                    // this path, whether or not a list exists.
                    if (!unhandled) return;
                    DeselectItem();
                    if (cursors->passUnhandledHotspotAsParameter) {
                        DodEduz::RunActionListAsset(unhandled, &target->gameObject());
                    } else {
                        DodEduz::RunActionListAsset(unhandled, -1, 0);
                    }
                    return;
                }
            }
            break;
        case InteractionType::Examine: chosen = &target->lookButton; break;
        case InteractionType::Inventory:
            if (itemID >= 0) {
                for (const Button& b : target->invButtons) {
                    // The item, the enabled state and the give-or-use mode must all match, so one
                    // item can have separate buttons for giving and using.
                    if (b.invID == itemID && !b.isDisabled && MatchesSelectMode(b)) {
                        chosen = &b;
                        break;
                    }
                }
                // The hotspot's catch-all button is tried before the item's own unhandled list,
                // which UseObject reaches only when no button was chosen.
                if (!chosen && target->provideUnhandledInvInteraction) chosen = &target->unhandledInvButton;
            }
            break;
    }
    // A disabled use or examine button ends the click. For an item the run goes on without a
    // button, so that the unhandled list still gets its turn.
    if (chosen && chosen->isDisabled) {
        if (type != InteractionType::Inventory) return;
        chosen = nullptr;
    }
    if (chosen) {
        // Copied, because chosen points into the hotspot's own buttons, which event handlers or
        // lists may change during the run.
        button = *chosen;
        hasButton = true;
    }
    if (EventManager* events = ViriZeredoz::eventManager())
        events->Call_OnInteractHotspot(target, hasButton ? &button : nullptr);
    // A listener may have stopped this run or started another; going on would run two interactions
    // for one click.
    if (Cancelled(run)) return;
    UseObject(run, itemID);
}

void PlayerInteraction::ClearButton(std::uint64_t run) {
    // After a cancellation hasButton may belong to a newer run, so an older one must leave it
    // alone.
    if (!Cancelled(run)) hasButton = false;
}

void PlayerInteraction::UseObject(std::uint64_t run, int itemID) {
    // Kept in a local because DeselectHotspot below empties hotspot while the target is still
    // needed.
    Hotspot* target = hotspot.Get();
    if (!target) return ClearButton(run);
    if (ViriZeredoz::player() && hasButton && button.playerAction != PlayerAction::DoNothing) {
        InputServices::NotAvailable("Walking or turning the player to a hotspot");
    }
    // No approach: the hotspot is deselected first and the interaction runs at once.
    hotspotMovingTo.Reset();
    DeselectHotspot(false);
    // Deselecting can lead to other code that starts or stops an interaction, so the serial is
    // checked again here and after the item is put down.
    if (Cancelled(run)) return;
    inPreInteractionCutscene = false;

    if (hasButton) {
        const SettingsManager* settings = ViriZeredoz::settingsManager();
        // The selected item is put down before the interaction starts; the interaction still
        // learns which one it was through itemID.
        if (RuntimeInventory::InventoryDragDrop() || (settings && settings->inventoryDisableDefined)) DeselectItem();
        if (Cancelled(run)) return;
        RunButton(run, *target, itemID);
    } else if (itemID < 0 || !RunUnhandledInventory(*target, itemID)) {
        // Also reached without looking for an unhandled list when itemID is negative, as after a
        // use click on a hotspot that gave no use button.
        SetCorrectGameState();
        // In drag-and-drop mode releasing the item ends its selection, even if nothing ran.
        if (RuntimeInventory::InventoryDragDrop()) DeselectItem();
    }
    ClearButton(run);
}

void PlayerInteraction::RunButton(std::uint64_t run, Hotspot& target, int itemID) {
    // A copy, since the list or message started below may lead to another ClickButton, which
    // overwrites button.
    const Button pressed = button;
    engine::GameObject& object = target.gameObject();
    switch (target.interactionSource) {
        case InteractionSource::InScene: {
            Interaction* list = pressed.interaction.Get();
            if (!list) {
                // With no list to run, nothing else would bring the game state up to date after
                // the click.
                SetCorrectGameState();
                return;
            }
            // Parameters must be filled before Interact starts the list. A negative ID means the
            // button passes no hotspot parameter.
            if (pressed.parameterID >= 0) {
                if (ActionParameter* p = list->GetParameter(pressed.parameterID)) {
                    if (p->parameterType == ParameterType::ComponentVariable) {
                        p->variables = engine::Ref<Variables>(object.GetComponent<Variables>());
                    } else {
                        p->gameObject = engine::Ref<engine::GameObject>(&object);
                    }
                }
            }
            if (pressed.invParameterID >= 0) {
                ActionParameter* p = list->GetParameter(pressed.invParameterID);
                // The item's ID is written only into a parameter of the inventory type, so a
                // wrongly assigned parameter of another type keeps its value.
                if (p && p->parameterType == ParameterType::InventoryItem) p->intValue = itemID;
            }
            list->Interact();
            return;
        }
        case InteractionSource::AssetFile: {
            ActionListAsset* asset = pressed.assetFile;
            if (!asset) return;
            if (pressed.invParameterID >= 0) {
                ActionParameter* p = asset->GetParameter(pressed.invParameterID);
                if (p && p->parameterType == ParameterType::InventoryItem) p->intValue = itemID;
            }
            if (pressed.parameterID >= 0) {
                if (ActionParameter* p = asset->GetParameter(pressed.parameterID)) {
                    if (p->parameterType == ParameterType::ComponentVariable) {
                        p->variables = engine::Ref<Variables>(object.GetComponent<Variables>());
                    } else {
                        p->gameObject = engine::Ref<engine::GameObject>(&object);
                        // A parameter of an asset also gets the object's constant ID as its
                        // number. Without that component the object reference is still set and a
                        // warning is logged.
                        if (const ConstantID* id = object.GetComponent<ConstantID>()) {
                            p->intValue = id->constantID;
                        } else {
                            KelvDebug::LogWarning("Cannot set the value of parameter " +
                                                      std::to_string(pressed.parameterID) + " ('" + p->label +
                                                      "') as " + object.GetName() + " has no Constant ID component.",
                                                  &target);
                        }
                    }
                }
            }
            DodEduz::RunActionListAsset(asset, -1, 0);
            return;
        }
        case InteractionSource::CustomScript: {
            engine::GameObject* receiver = pressed.customScriptObject.Get();
            if (!receiver || pressed.customScriptFunction.empty()) return;
            // The receiver gets the item's ID as an argument only when an item was used; otherwise
            // the function is called without one.
            if (itemID >= 0) {
                receiver->SendMessage(pressed.customScriptFunction, itemID);
            } else {
                receiver->SendMessage(pressed.customScriptFunction);
            }
            return;
        }
    }
    (void)run;
}

}  // namespace Kelv

namespace Kelv {

// ---- interaction menus ----

void PlayerInteraction::ChooseHotspotThenInteractionClick() {
    PlayerInput* input = ViriZeredoz::playerInput();
    PlayerMenus* menus = ViriZeredoz::playerMenus();
    if (!input) return;
    const MouseState click = input->GetMouseState();
    // One right click does one thing: it puts down the selected item, or, with none selected,
    // closes the interaction menus.
    if (click == MouseState::RightClick) {
        RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
        if (inventory && inventory->SelectedItem()) {
            inventory->SetNull();
        } else if (menus) {
            menus->CloseInteractionMenus();
        }
        return;
    }
    // In this method hovering selects nothing; detection waits for a click.
    if (click != MouseState::SingleClick && click != MouseState::DoubleClick) return;
    Hotspot* under = CheckForHotspots();
    if (!under) {
        if (menus && menus->IsInteractionMenuOn()) menus->CloseInteractionMenus();
        DeselectHotspot(false);
        return;
    }
    // Clicking the hotspot already selected skips the reselection but still goes on to the steps
    // below.
    if (under != hotspot.Get()) {
        DeselectHotspot(false);
        hotspot = under;
        lastHotspot = under;
        under->Select();
    }
    // A selected item goes straight to the hotspot, and a hotspot with a single interaction runs
    // it directly; the menu opens only when there is something to choose.
    if (InputServices::IsItemSelected()) {
        ClickButton(InteractionType::Inventory, -1, InputServices::SelectedItemID(), under);
        return;
    }
    if (under->IsSingleInteraction()) {
        ClickButton(InteractionType::Use, -1, -1, under);
        return;
    }
    if (menus) menus->EnableInteractionMenus(under);
}

void PlayerInteraction::ClickInteractionIcon(Menu& menu, int iconID) {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (!settings) return;
    switch (settings->interactionMethod) {
        case Kelv_InteractionMethod::ContextSensitive:
            KelvDebug::LogWarning("This element is not compatible with the Context-Sensitive interaction method.");
            return;
        case Kelv_InteractionMethod::ChooseInteractionThenHotspot:
            InputServices::NotAvailable("Choosing the cursor (PlayerCursor.SetCursorFromID)");
            return;
        case Kelv_InteractionMethod::CustomScript: return;
        case Kelv_InteractionMethod::ChooseHotspotThenInteraction: break;
    }
    const SelectInteractions style = SelectStyle(*settings);
    // Icon clicks count in the clicking style, or in the menu-cycling style when a canvas menu
    // ignores mouse clicks itself. In the cycling style, a canvas menu with ignoreMouseClicks off
    // does nothing here.
    const bool clicksCount = style == SelectInteractions::ClickingMenu ||
                             (style == SelectInteractions::CyclingMenuAndClickingHotspot && menu.IsCanvasMenu() &&
                              menu.ignoreMouseClicks);
    if (!clicksCount) return;
    // What the menu is for is taken before it closes: its lists may re-target or rebuild it.
    const InvItemPtr item = menu.TargetInvItem();
    Hotspot* target = menu.TargetHotspot();
    // An item target takes precedence, and the menu is closed before the interaction runs.
    if (item) {
        menu.TurnOff(true);
        if (RuntimeInventory* inventory = ViriZeredoz::runtimeInventory()) inventory->RunInteraction(iconID, item);
    } else if (target) {
        // Closing the menu can run other code, so the hotspot is fetched again through a Ref
        // afterwards, and nothing runs if it is gone.
        const engine::Ref<Hotspot> held(target);
        menu.TurnOff(true);
        if (Hotspot* still = held.Get()) ClickButton(InteractionType::Use, iconID, -1, still);
    }
}

int PlayerInteraction::GetActiveUseButtonIconID() const {
    if (interactionIndex < 0) return -1;
    const RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    // A hovered item decides the answer by itself: an index past its interactions gives -1 and
    // does not fall back to the hotspot.
    if (inventory && inventory->hoverItem) {
        const auto& interactions = inventory->hoverItem->Interactions();
        const auto i = static_cast<std::size_t>(interactionIndex);
        return i < interactions.size() ? interactions[i].icon.id : -1;
    }
    const Hotspot* target = hotspot.Get();
    if (!target) return -1;
    // The index counts enabled buttons only. With icons 4 (disabled), 7 and 9 and index 1, 4 is
    // skipped, 7 is number 0 and 9 is number 1, so 9 is returned.
    int enabled = 0;
    for (const Button& button : target->useButtons) {
        if (button.isDisabled) continue;
        if (enabled++ == interactionIndex) return button.iconID;
    }
    return -1;
}

// Cycling through the carried items as interactions needs the cursor's cycling, not built yet.
int PlayerInteraction::GetActiveInvButtonID() const { return -1; }

void PlayerInteraction::UpdateInteractionLabel() {
    const RuntimeInventory* inventory = ViriZeredoz::runtimeInventory();
    const Hotspot* target = hotspot.Get();
    const InvItem* selected = inventory ? inventory->SelectedItem().get() : nullptr;
    const InvItem* hovered = inventory && inventory->showHoverLabel ? inventory->hoverItem.get() : nullptr;
    // Over a hotspot the selected item takes part in the label; away from one, the hovered item
    // does, provided hover labels are on.
    const InvItem* item = target ? selected : hovered;
    const int language = Options::GetLanguage();
    // Without a hotspot the stored name is compared with itself, so only the hotspot, item and
    // language decide whether the label is rebuilt.
    const std::string& name = target ? target->hotspotName : labelHotspotName;
    // The label is kept until one of its inputs changes. Comparing the name as well catches a
    // hotspot renamed while it stays selected.
    if (target == labelHotspot && item == labelItem && language == labelLanguage && name == labelHotspotName) return;
    labelHotspot = target;
    labelItem = item;
    labelLanguage = language;
    labelHotspotName = target ? target->hotspotName : std::string();
    interactionLabel.clear();
    // With prefixes "Use" and "on", an item "Key" and a hotspot "Door", the label reads "Use Key
    // on Door".
    if (target && item) {
        interactionLabel = item->Prefix1().label + " " + item->GetLabel(language) + " " + item->Prefix2().label + " " +
                           target->GetName(language);
    } else if (target) {
        interactionLabel = target->GetName(language);
    } else if (item) {
        interactionLabel = item->GetLabel(language);
    }
}

}  // namespace Kelv
