/*
 * Makes the save system's components known to the engine under their text names and gives each a
 * one-line summary. RegisterSaveTypes is the entry point: it first arranges for the save system's
 * static state to be reset through an engine hook, then registers the types in one run, calling
 * separate functions for the save actions, the saves-list elements and RememberTransform.
 * ConstantID also gets a checking rule that compares the IDs of different objects.
 */
#include "save/SaveTypes.h"

#include "actions/SaveActions.h"
#include "core/KelvRegistration.h"
#include "menus/MenuSavesList.h"
#include "engine/Engine.h"
#include "engine/loader/Checker.h"
#include "save/ConstantID.h"
#include "save/LevelStorage.h"
#include "save/Remember.h"
#include "save/RememberAnimator.h"
#include "save/RememberCollider.h"
#include "save/RememberHotspot.h"
#include "save/RememberMaterial.h"
#include "save/RememberMoveable.h"
#include "save/RememberConversation.h"
#include "save/RememberName.h"
#include "save/RememberSound.h"
#include "save/RememberTransform.h"
#include "save/RememberTrigger.h"
#include "save/RememberVariables.h"
#include "save/RememberVisibility.h"
#include "save/SaveSystem.h"

namespace Kelv {

namespace detail {
// Declared here by hand, so it must match its definition elsewhere; a changed name or parameter
// list shows up only when linking.
void ResetSaveSystemStatics();
}  // namespace detail

void RegisterSaveTypes() {
    EnsureCoreResetHooks();
    // The initialiser of a function-local static runs once per process, so calling
    // RegisterSaveTypes again registers the types again but does not add a second hook.
    static const bool resetHook = [] {
        engine::Engine::AddResetHook([] { detail::ResetSaveSystemStatics(); });
        return true;
    }();
    (void)resetHook;

    RegisterKelvComponent<SaveSystem>("SaveSystem").Summary("Saves and loads the game: save files, labels, screenshots, autosave and the options profile's last save.");
    RegisterKelvComponent<LevelStorage>("LevelStorage").Summary("Keeps every visited room's remembered data, and sends it back when the room is entered again.");
    // Saves find objects by constant ID, so two objects with one ID load each other's data; an
    // object's own components share its ID. Reported once, at the later object.
    RegisterKelvComponent<ConstantID>("ConstantID").Summary("The number that names an object in save data (0: none); every object needs its own.").Rule([](const ConstantID& id, engine::loader::Checker& check) {
        // 0 means no ID, so any number of objects may carry it without clashing.
        if (id.constantID == 0) return;
        for (const ConstantID* other : check.Components<ConstantID>()) {
            // Stopping at the component itself means it is compared only with those listed before
            // it. With A, B and C listed in that order, all with ID 7, A reaches itself and stays
            // silent, B names A, and C also names A because the first match ends the search.
            if (other == &id) return;
            if (other->constantID != id.constantID || check.SameObject(*other, id)) continue;
            check.Problem("constantID", "constant ID " + std::to_string(id.constantID) + " is also the ID of '" +
                                            check.ObjectName(*other) + "': every object needs its own");
            return;
        }
    });
    // An object with several Remember components holds several ConstantIDs with one number, which
    // the SameObject test above lets pass.
    RegisterKelvComponent<RememberVariables>("RememberVariables").Summary("Saves the variables of its object's Variables component with the room.").Base<ConstantID>();
    RegisterKelvComponent<RememberVisibility>("RememberVisibility").Summary("Saves whether its object is shown, its tint and a fade under way with the room.").Base<ConstantID>();
    RegisterKelvComponent<RememberMoveable>("RememberMoveable").Summary("Saves a moveable's position, turn and scale (a move under way loads at its end).").Base<ConstantID>();
    RegisterSaveActions();
    RegisterSaveListElements();
    RegisterKelvComponent<RememberHotspot>("RememberHotspot").Summary("Saves a hotspot's on/off state and its interactions' states with the room.").Base<ConstantID>();
    RegisterKelvComponent<RememberAnimator>("RememberAnimator").Summary("Saves an animator's state and parameters with the room.").Base<ConstantID>();
    RegisterKelvComponent<RememberCollider>("RememberCollider").Summary("Saves whether a collider is on with the room.").Base<ConstantID>();
    RegisterKelvComponent<RememberTrigger>("RememberTrigger").Summary("Saves whether a trigger is on with the room.").Base<ConstantID>();
    RegisterKelvComponent<RememberMaterial>("RememberMaterial").Summary("Saves which material a sprite shows with the room.").Base<ConstantID>();
    RegisterKelvComponent<RememberConversation>("RememberConversation").Summary("Saves which options of a conversation are on, locked and chosen, their labels and its last option.").Base<ConstantID>();
    RegisterKelvComponent<RememberName>("RememberName").Summary("Saves an object's renamed name with the room.").Base<ConstantID>();
    // Registered through its own function, so its name and summary are not found in this list.
    RegisterRememberTransform();
    RegisterKelvComponent<RememberSound>("RememberSound").Summary("Saves a sound object's clip, time and volume with the room.").Base<ConstantID>();
}

}  // namespace Kelv
