#pragma once
// PlayerInteraction: finds the hotspot under the pointer every frame, keeps it selected, turns
// taps and clicks into interactions and starts the interaction's list. The state owner calls
// UpdateInteraction after the input and menu steps of its frame (so a click a menu or canvas
// took is already consumed), unless the interaction lock is on.
//
// - Finding: the main camera's point under the pointer against 2D colliders on the hotspot
//   layer (the front-most wins), else a ray from it against 3D colliders, as far as
//   hotspotRaycastLength. A hotspot counts only while the player is inside its boundary.
// - Context-sensitive taps: without double-tap mode a tap selects the hotspot under the pointer
//   and runs its first use interaction at once (its examine one when it has no use and the
//   cursor settings examine on a left click); with double-tap mode the first tap selects and a
//   second tap on the same hotspot runs it. While the finger is down the hotspot under it stays
//   selected (its highlight glows); a press elsewhere deselects.
// - ClickButton consumes the click, picks the button and runs it. Decided: every exit clears
//   `button`, and a ClickButton that starts while another interaction is still being carried
//   out (the first action of a list may start a new interaction) ends the old one: the old run
//   notices after each call out and stops without touching the new one's state.
// - Without a player character an interaction runs in the frame of the tap and the hotspot is
//   deselected first; walking or turning a player towards the hotspot needs the character
//   system and is reported as not available yet (the interaction then runs at once).
// - The custom-script source calls a method registered for design data by name on the
//   script object, with the item ID (0 or more) or without an argument.

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "input/Hotspot.h"

namespace Kelv {

class InvItem;
class Menu;

class PlayerInteraction : public engine::Component {
public:
    bool inPreInteractionCutscene = false;
    std::string interactionLabel;
    engine::Ref<Hotspot> hotspotMovingTo;
    engine::Ref<Hotspot> hotspot;
    engine::Ref<Hotspot> lastHotspot;
    engine::Ref<Hotspot> manualHotspot;
    std::string movingToHotspotLabel;
    std::uint32_t hotspotLayerMask = 0;

    // The label of what the player points at (OnHotspot menus and hotspot labels show it): the
    // selected hotspot's name, "<prefix1> <item> <prefix2> <hotspot>" while an item is selected,
    // else the hovered item's label while its label shows, else empty. Rebuilt only when one of
    // its parts changed, so steady frames allocate nothing.
    void UpdateInteractionLabel();
    void UpdateInteraction();
    void UpdateInventory() {}

    void UseHotspot(Hotspot* target, int cursorID) { ClickButton(InteractionType::Use, cursorID, -1, target); }
    void ExamineHotspot(Hotspot* target) { ClickButton(InteractionType::Examine, -1, -1, target); }
    void UseInventoryOnHotspot(Hotspot* target, int itemID, bool requireCarry);
    void ClickButton(InteractionType type, int cursorID, int itemID, Hotspot* clickedHotspot);
    void SetActiveHotspot(Hotspot* target);
    void DeselectHotspot(bool isInstant = false);
    void StopInteraction();
    void StopMovingToHotspot();

    // ---- interaction menus ----
    // A tap on an interaction menu's icon, by the interaction method: under
    // ChooseHotspotThenInteraction (clicking menus) the menu closes and the icon's interaction
    // runs on the hotspot or item the menu is for; under ChooseInteractionThenHotspot the icon
    // becomes the cursor; under ContextSensitive it only warns.
    void ClickInteractionIcon(Menu& menu, int iconID);
    // The cycling position (-1: nothing chosen by cycling).
    int GetInteractionIndex() const { return interactionIndex; }
    void ResetInteractionIndex() { interactionIndex = -1; }
    // The icon (or item) the cycling chose, -1 for none.
    int GetActiveUseButtonIconID() const;
    int GetActiveInvButtonID() const;

    Hotspot* GetActiveHotspot() const { return hotspot.Get(); }
    Hotspot* GetLastHotspot() const { return lastHotspot.Get(); }
    Hotspot* GetHotspotMovingTo() const { return hotspotMovingTo.Get(); }
    bool InPreInteractionCutscene() const { return inPreInteractionCutscene; }
    // An interaction is being carried out (its button is set).
    bool IsInteracting() const { return hasButton; }
    const Button* GetActiveButton() const { return hasButton ? &button : nullptr; }
    // The hotspot under the pointer this frame (what CheckForHotspots finds).
    bool IsMouseOverHotspot();
    Hotspot* CheckForHotspots();
    // The hotspot under a screen point (pixels, bottom-left origin), ignoring the pointer's
    // state; for tools and tests.
    Hotspot* HotspotAtScreenPoint(engine::Vector2 screenPoint) const;

    BOOST_DESCRIBE_CLASS(PlayerInteraction, (), (), (), ())

private:
    void HandleInteractionMenu();
    // ChooseHotspotThenInteraction with clicking menus: a tap on a hotspot selects it and opens
    // the interaction menus for it (uses the selected item on it, or runs a one-click hotspot),
    // a tap on nothing closes them.
    void ChooseHotspotThenInteractionClick();
    void ContextSensitiveClick();
    void ContextSensitiveClick_Process(bool doubleTap, Hotspot* newHotspot);
    void HandleInteraction();
    void UseObject(std::uint64_t run, int itemID);
    void RunButton(std::uint64_t run, Hotspot& target, int itemID);
    bool Cancelled(std::uint64_t run) const { return run != runSerial; }
    void ClearButton(std::uint64_t run);

    Button button;
    bool hasButton = false;
    std::uint64_t runSerial = 0;
    int interactionIndex = -1;
    // What interactionLabel was built from.
    const Hotspot* labelHotspot = nullptr;
    const InvItem* labelItem = nullptr;
    int labelLanguage = -1;
    std::string labelHotspotName;
};

}  // namespace Kelv
