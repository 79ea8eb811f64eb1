/*
 * Switches hotspots and their single interactions on or off, and answers whether one interaction
 * is enabled. Each action works in two steps: AssignValues resolves the target into runtimeHotspot
 * from the parameter, the constant ID or the authored field, and Run or CheckCondition then takes
 * its target from that handle, so it has to come second. Buttons are reached through the shared
 * helpers ListOf and At, which choose the list by type and the entry by position. Registration
 * adds the data checks that need no live hotspot.
 */
#include "actions/HotspotActions.h"

#include <string>
#include <vector>

#include "actions/ActionRegistration.h"
#include "actions/DataRules.h"
#include "core/KelvDebug.h"
#include "engine/GameObject.h"
#include "engine/loader/Checker.h"

namespace Kelv {

namespace {

// The button at `number` of `buttons`, or null (negative positions included).
Button* At(std::vector<Button>& buttons, int number) {
    // The pointer leads into the hotspot's own vector, so a change made through it lasts, but it
    // must not be kept across a resize of that vector. With three buttons, 2 gives the last one
    // and 3 gives null.
    if (number < 0 || static_cast<std::size_t>(number) >= buttons.size()) return nullptr;
    return &buttons[static_cast<std::size_t>(number)];
}

const char* KindText(InteractionType type) { return type == InteractionType::Use ? "Use" : "Inventory"; }

// Any type but Use lands on invButtons, Examine included, so callers deal with Examine before they
// come here.
std::vector<Button>& ListOf(Hotspot& h, InteractionType type) {
    return type == InteractionType::Use ? h.useButtons : h.invButtons;
}

void WarnMissing(const char* verb, const Hotspot& h, InteractionType type, int number) {
    KelvDebug::LogWarning(std::string("Cannot ") + verb + " Hotspot " + h.gameObject().GetName() + "'s " +
                              KindText(type) + " button " + std::to_string(number) + " because it doesn't exist!",
                          &h.gameObject());
}

}  // namespace

// ---- Enable or disable ----

ActionHotspotEnable::ActionHotspotEnable() {
    category = ActionCategory::Hotspot;
    title = "Enable or disable";
}

void ActionHotspotEnable::AssignValues(ParameterList* parameters) {
    runtimeHotspot = AssignFile<Hotspot>(parameters, parameterID, constantID, hotspot.Get());
}

void ActionHotspotEnable::DoChange(Hotspot& h) const {
    if (changeType == ChangeType::Disable) {
        h.TurnOff();
    } else {
        h.TurnOn();
    }
}

float ActionHotspotEnable::Run() {
    Hotspot* target = runtimeHotspot.Get();
    // An unresolved or destroyed hotspot ends the action with no change and no warning.
    if (!target) return 0;
    DoChange(*target);
    if (affectChildren) {
        for (Hotspot* below : target->gameObject().GetComponentsInChildren<Hotspot>(true)) {
            // The search may hand back the target itself, which was already changed above; this
            // test keeps it from being switched twice.
            if (below != target) DoChange(*below);
        }
    }
    return 0;
}

// ---- Change interaction ----

ActionInteraction::ActionInteraction() {
    category = ActionCategory::Hotspot;
    title = "Change interaction";
}

void ActionInteraction::AssignValues(ParameterList* parameters) {
    runtimeHotspot = AssignFile<Hotspot>(parameters, parameterID, constantID, hotspot.Get());
}

void ActionInteraction::ChangeButton(Button& button) const { button.isDisabled = changeType == ChangeType::Disable; }

float ActionInteraction::Run() {
    Hotspot* target = runtimeHotspot.Get();
    if (!target) return 0;
    // Examine has a single lookButton instead of a list, so number is ignored. A hotspot without
    // provideLookInteraction keeps its button as it is.
    if (interactionType == InteractionType::Examine) {
        if (target->provideLookInteraction) ChangeButton(target->lookButton);
    } else if (Button* button = At(ListOf(*target, interactionType), number)) {
        ChangeButton(*button);
    } else {
        WarnMissing("change", *target, interactionType, number);
    }
    // The main interaction (and so the icon shown) follows the enabled buttons.
    target->lastInteractionIndex = target->FindFirstEnabledInteraction();
    return 0;
}

// ---- Check interaction enabled ----

ActionInteractionCheck::ActionInteractionCheck() {
    category = ActionCategory::Hotspot;
    title = "Check interaction enabled";
}

void ActionInteractionCheck::AssignValues(ParameterList* parameters) {
    runtimeHotspot = AssignFile<Hotspot>(parameters, parameterID, constantID, hotspot.Get());
}

bool ActionInteractionCheck::CheckCondition() {
    Hotspot* target = runtimeHotspot.Get();
    if (!target) return false;
    if (interactionType == InteractionType::Examine) {
        return target->provideLookInteraction && !target->lookButton.isDisabled;
    }
    // The flag is stored as "disabled", so the answer is its opposite. A null from At falls
    // through to the warning and answers false.
    if (const Button* button = At(ListOf(*target, interactionType), number)) return !button->isDisabled;
    WarnMissing("check", *target, interactionType, number);
    return false;
}

// ---- registration ----

namespace {

// A button position is counted from 0.
template <class A>
void NumberInRange(const A& a, engine::loader::Checker& check) {
    // Only the lower bound can be tested here, since the number of buttons belongs to the hotspot
    // met at run time, where At tests it. A Use action with number -1 is reported, while 50
    // passes.
    if (a.interactionType == InteractionType::Examine || a.number >= 0) return;
    check.Problem("number", std::string("expected the position of a ") + KindText(a.interactionType) +
                                " button, from 0 (got " + std::to_string(a.number) + ")");
}

}  // namespace

void RegisterHotspotActions() {
    using engine::loader::Checker;
    RegisterAction<ActionHotspotEnable>("ActionHotspotEnable")
        .Summary("Enable or disable: makes a hotspot (and with affectChildren those below it) clickable or not.")
        .Rule([](const ActionHotspotEnable& a, Checker& check) {
            // A parameterID of 0 or more lets a parameter supply the hotspot at run time, so the
            // constant ID is checked only without one.
            if (a.parameterID < 0) DataRules::ConstantIDExists(check, "constantID", a.constantID);
        });
    RegisterAction<ActionInteraction>("ActionInteraction")
        .Summary("Change interaction: enables or disables one use, examine or inventory interaction of a hotspot.")
        .Rule([](const ActionInteraction& a, Checker& check) {
            if (a.parameterID < 0) DataRules::ConstantIDExists(check, "constantID", a.constantID);
            NumberInRange(a, check);
        });
    RegisterAction<ActionInteractionCheck>("ActionInteractionCheck")
        .Summary("Check interaction enabled: whether one interaction of a hotspot is enabled.")
        .Rule([](const ActionInteractionCheck& a, Checker& check) {
            if (a.parameterID < 0) DataRules::ConstantIDExists(check, "constantID", a.constantID);
            NumberInRange(a, check);
        });
}

}  // namespace Kelv
