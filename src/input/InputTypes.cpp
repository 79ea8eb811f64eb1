/*
 * Registers the input components, the cursor asset and, through RegisterInputActions, the input
 * actions under the names that design data uses, each with a summary and some with rules. A rule
 * receives the object and a Checker, leaves the object unchanged and reports a problem under a
 * field path such as useButtons[1].iconID. Reporting doesn't end a rule, so one pass can list
 * several problems. The longer rules are the Check functions at the top; the short ones are
 * lambdas beside their registration. EnsureCoreResetHooks runs ahead of the registrations.
 */
#include "input/InputTypes.h"

#include "actions/ActionListAsset.h"
#include "actions/Cutscene.h"
#include "actions/Interaction.h"
#include "camera/_Camera.h"
#include "core/KelvRegistration.h"
#include "engine/loader/Checker.h"
#include "engine/media/Texture.h"
#include "input/ArrowPrompt.h"
#include "input/CursorManager.h"
#include "input/DetectHotspots.h"
#include "input/Highlight.h"
#include "input/Hotspot.h"
#include "input/InputActions.h"
#include "input/InteractiveBoundary.h"
#include "input/Kelv_Trigger.h"
#include "input/PlayerCursor.h"
#include "input/PlayerInput.h"
#include "input/PlayerInteraction.h"
#include "input/PlayerQTE.h"
#include "inventory/InventoryRules.h"

namespace Kelv {

namespace {

using engine::loader::Checker;

// A method call must name its method (references are checked where they are read).
void CheckButton(const Button& b, InteractionSource source, Checker& check, const std::string& at) {
    // Other sources pass whatever the function name holds, and a disabled button may leave it
    // empty.
    if (source == InteractionSource::CustomScript && b.customScriptFunction.empty() && !b.isDisabled) {
        check.Problem(at + ".customScriptFunction", "expected the name of the method to call");
    }
}

void CheckHotspot(const Hotspot& h, Checker& check) {
    if (h.provideUseInteraction && h.useButtons.empty()) {
        check.Problem("useButtons", "the hotspot offers use interactions but has no use button");
    }
    // Buttons are checked only for the kinds of interaction the hotspot offers, so leftovers in a
    // switched-off kind cause no reports from this function.
    if (h.provideUseInteraction) {
        for (std::size_t i = 0; i < h.useButtons.size(); ++i) {
            CheckButton(h.useButtons[i], h.interactionSource, check, "useButtons[" + std::to_string(i) + "]");
            // Looks back at earlier buttons only, so each pair is compared once: icons 2, 5, 2
            // report button 2 against button 0. Negative icon IDs are left out and may repeat.
            for (std::size_t j = 0; j < i; ++j) {
                if (h.useButtons[j].iconID == h.useButtons[i].iconID && h.useButtons[i].iconID >= 0) {
                    check.Problem("useButtons[" + std::to_string(i) + "].iconID",
                                  "cursor icon " + std::to_string(h.useButtons[i].iconID) + " already has use button " +
                                      std::to_string(j));
                }
            }
        }
    }
    if (h.provideLookInteraction) CheckButton(h.lookButton, h.interactionSource, check, "lookButton");
    if (h.provideInvInteraction) {
        for (std::size_t i = 0; i < h.invButtons.size(); ++i) {
            CheckButton(h.invButtons[i], h.interactionSource, check, "invButtons[" + std::to_string(i) + "]");
        }
    }
    if (h.provideUnhandledInvInteraction)
        CheckButton(h.unhandledInvButton, h.interactionSource, check, "unhandledInvButton");
}

// A prompt that can never show, or an arrow that is offered but runs nothing.
void CheckArrowPrompt(const ArrowPrompt& p, Checker& check) {
    // The report needs one field to point at, so it names upArrow, although any of the four arrows
    // would satisfy it.
    if (!p.HasAnyArrow()) check.Problem("upArrow.isPresent", "expected at least one present arrow (none is offered)");
    const std::pair<const Arrow*, const char*> arrows[] = {
        {&p.upArrow, "upArrow"}, {&p.downArrow, "downArrow"}, {&p.leftArrow, "leftArrow"}, {&p.rightArrow, "rightArrow"}};
    for (const auto& [arrow, name] : arrows) {
        // An absent arrow isn't offered, so it may lack a list without a report.
        if (!arrow->isPresent) continue;
        // A scene list is not stored while checking: ask whether the data named one.
        const std::string listField = std::string(name) + ".linkedCutscene";
        // Only the link that source selects is examined; a list set in the other field doesn't
        // make up for it.
        if (p.source == ActionListSource::InScene && !arrow->linkedCutscene && !check.GivesReference(listField)) {
            check.Problem(listField, "expected the scene list this arrow runs");
        } else if (p.source == ActionListSource::AssetFile && !arrow->linkedActionList) {
            check.Problem(std::string(name) + ".linkedActionList", "expected the action-list asset this arrow runs");
        }
    }
    // The negated form reports NaN as well as 0 and negative values, which a plain test for 0 or
    // less would not.
    if (!(p.positionFactor > 0)) check.Problem("positionFactor", "expected a number above 0");
    if (!(p.scaleFactor > 0)) check.Problem("scaleFactor", "expected a number above 0");
}

}  // namespace

void RegisterInputTypes() {
    EnsureCoreResetHooks();
    RegisterKelvComponent<PlayerInput>("PlayerInput").Summary("Reads the frame's pointer, touch and named inputs into the game's input state.");
    RegisterKelvComponent<PlayerInteraction>("PlayerInteraction").Summary("Runs hotspot interactions: taps on hotspots, items used on them, what happens when nothing handles it.");
    RegisterKelvComponent<PlayerCursor>("PlayerCursor").Summary("The game's cursor state: which icon shows and what the pointer is over.");
    RegisterKelvComponent<PlayerQTE>("PlayerQTE").Summary("Runs quick-time events: the key, mash, hold or aim test and its timer.");
    RegisterKelvComponent<DetectHotspots>("DetectHotspots").Summary("The hotspot detector of a player (kept for scenes that name it; hotspots are found by the input).");
    RegisterKelvComponent<Hotspot>("Hotspot")
        .Summary("A clickable spot: its buttons run a scene list, an asset or a method when it is used or examined.")
        .Rule(CheckHotspot)
        .Rule([](const Hotspot& h, Checker& check) {
            // Unlike CheckHotspot, this visits the inventory buttons even when
            // provideInvInteraction is off, so their item IDs must hold up there too.
            for (std::size_t i = 0; i < h.invButtons.size(); ++i) {
                InventoryRules::ItemExists(check, "invButtons[" + std::to_string(i) + "].invID", h.invButtons[i].invID);
            }
        });
    RegisterKelvComponent<Highlight>("Highlight")
        .Summary("Brightens the colours of its object's drawables while on, fading over fadeTime.")
        .Rule([](const Highlight& h, Checker& check) {
            // The limits themselves are allowed: a maxHighlight of 1 and times of 0 pass, while a
            // maxHighlight of 0.9 or a time of -0.1 is reported.
            if (h.maxHighlight < 1) check.Problem("maxHighlight", "expected at least 1 (1 leaves colours as they are)");
            if (h.fadeTime < 0) check.Problem("fadeTime", "expected seconds of at least 0");
            if (h.flashHoldTime < 0) check.Problem("flashHoldTime", "expected seconds of at least 0");
        });
    RegisterKelvComponent<Kelv_Trigger>("Kelv_Trigger")
        .Summary("A region that runs its list when something enters (0), stays (1) or leaves (2).")
        .Base<ActionList>()
        .Rule([](const Kelv_Trigger& t, Checker& check) {
            if (t.triggerType < 0 || t.triggerType > 2) {
                check.Problem("triggerType", "expected 0 (on entry), 1 (while inside) or 2 (on exit), got " +
                                                 std::to_string(t.triggerType));
            }
            // An empty obToDetect matters only when SetObject is combined with RigidbodyCollision;
            // with another detection method it passes.
            if (t.detects == TriggerDetects::SetObject &&
                t.detectionMethod == TriggerDetectionMethod::RigidbodyCollision && !t.obToDetect.Get()) {
                check.Problem("obToDetect", "expected the object to detect (detects is SetObject)");
            }
            // Both kinds take their names from the same detectComponent text, as component types
            // or as tags, so one test serves both.
            const bool byName =
                t.detects == TriggerDetects::AnyObjectWithComponent || t.detects == TriggerDetects::AnyObjectWithTag;
            if (byName && t.detectionMethod == TriggerDetectionMethod::RigidbodyCollision &&
                t.detectComponent.empty()) {
                check.Problem("detectComponent", "expected the component types or tags to detect, separated by \";\"");
            }
        });
    RegisterKelvComponent<InteractiveBoundary>("InteractiveBoundary").Summary("An area that hotspots inside it need the player to stand in before they can be used.");
    RegisterKelvComponent<ArrowPrompt>("ArrowPrompt")
        .Summary("Up to four arrows at the screen's edges; choosing one runs the list linked to it.")
        .Rule(CheckArrowPrompt)
        .Method("TurnOn", &ArrowPrompt::TurnOn)
        .Method("TurnOff", &ArrowPrompt::TurnOff);
    RegisterKelvAsset<CursorManager>("CursorManager")
        .Summary("The cursor settings: icons and how the cursor shows.")
        .Rule([](const CursorManager& cursors, engine::loader::Checker& check) {
            for (std::size_t i = 0; i < cursors.cursorIcons.size(); ++i) {
                const int id = cursors.cursorIcons[i].id;
                // Finds duplicates by address: the lookup gives one icon per ID, so an icon that
                // isn't the one found shares its ID with another. With IDs 0, 1, 1 and a lookup
                // that yields the first match, index 2 gets the address of index 1 and is
                // reported. This relies on GetCursorIcon returning a pointer into cursorIcons, not
                // to a copy.
                if (cursors.GetCursorIcon(id) == &cursors.cursorIcons[i]) continue;
                check.Problem("cursorIcons[" + std::to_string(i) + "].id",
                              "the icon ID " + std::to_string(id) + " is used twice (expected an ID unique among the cursorIcons)");
            }
            for (std::size_t i = 0; i < cursors.unhandledInteractions.size(); ++i) {
                const int id = cursors.unhandledInteractions[i].iconID;
                // Here only existence counts: with icons 0 and 1, an entry with iconID 4 is
                // reported, while two entries that share icon 1 both pass.
                if (cursors.GetCursorIcon(id)) continue;
                check.Problem("unhandledInteractions[" + std::to_string(i) + "].iconID",
                              "no cursor icon has the ID " + std::to_string(id) + " (expected an ID of the cursorIcons)");
            }
        });
    // Included here so that a caller who registers the input types gets the actions as well.
    RegisterInputActions();
}

}  // namespace Kelv
