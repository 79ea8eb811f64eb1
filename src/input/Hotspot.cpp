/*
 * Switches a hotspot on and off, answers which of its interactions are available and hands the
 * chosen one to PlayerInteraction to run. Switching works through the object's layer, with isOn
 * kept beside it so that a camera limit can hide the hotspot without changing its own setting.
 * Selecting and deselecting raise an event and drive the linked Highlight. Awake may first move an
 * older single use button into the list that the use look-ups read.
 */
#include "input/Hotspot.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/SettingsManager.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Time.h"
#include "engine/media/Camera.h"
#include "input/Highlight.h"
#include "input/InputServices.h"
#include "input/InteractiveBoundary.h"
#include "input/PlayerInteraction.h"

namespace Kelv {

namespace {

int LayerOf(const std::string& name) { return engine::Layers::NameToLayer(name); }

void PutOnLayer(engine::GameObject& object, const std::string& name) {
    // A negative layer number leaves the object on the layer it has.
    const int layer = LayerOf(name);
    if (layer >= 0) object.SetLayer(layer);
}

}  // namespace

bool Button::IsButtonModified() const {
    const Button fresh;
    // Compares with a default-built Button, so a changed default in the struct is followed here
    // too. A difference in selectItemMode, proximity or the parameter IDs alone does not count as
    // modified.
    return interaction.Get() != fresh.interaction.Get() || assetFile != fresh.assetFile ||
           customScriptObject.Get() != fresh.customScriptObject.Get() || !customScriptFunction.empty() ||
           isDisabled != fresh.isDisabled || invID != fresh.invID || iconID != fresh.iconID ||
           playerAction != fresh.playerAction || setProximity != fresh.setProximity || faceAfter != fresh.faceAfter ||
           isBlocking != fresh.isBlocking;
}

// ---- lifecycle ----

void Hotspot::Awake() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    if (settings && settings->interactionMethod == Kelv_InteractionMethod::ContextSensitive &&
        useButton.IsButtonModified()) {
        // The copy must come before the reset. The reset keeps a later Awake from adding the same
        // button again, and provideUseInteraction has to be on because RunUseInteraction and the
        // context checks refuse without it.
        useButtons.push_back(useButton);
        useButton = Button();
        provideUseInteraction = true;
        if (engine::Time::IsGameRunning()) {
            KelvDebug::Log("Hotspot '" + gameObject().GetName() +
                           "' has been temporarily upgraded - please view its Inspector when the game ends and save "
                           "the scene.");
        } else {
            KelvDebug::Log("Upgraded Hotspot '" + gameObject().GetName() + "', please save the scene.");
        }
    }
    // Has to follow the upgrade, which may have just added the first enabled button.
    lastInteractionIndex = FindFirstEnabledInteraction();
    displayLineID = lineID;
}

void Hotspot::Start() {
    if (StateHandler* state = ViriZeredoz::stateHandler()) state->Register(this);
}

void Hotspot::OnEnable() {
    if (StateHandler* state = ViriZeredoz::stateHandler()) state->Register(this);
}

void Hotspot::OnDisable() {
    if (StateHandler* state = ViriZeredoz::stateHandler()) state->Unregister(this);
}

// ---- switching ----

void Hotspot::TurnOn(bool manualSet) {
    if (const SettingsManager* settings = ViriZeredoz::settingsManager()) {
        PutOnLayer(gameObject(), tooFarAway ? settings->distantHotspotLayer : settings->hotspotLayer);
    }
    if (!manualSet) return;
    // The event is raised for a real change only, and before isOn is set, so a listener still
    // reads the old value.
    if (!isOn) {
        if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnTurnHotspot(this, true);
    }
    isOn = true;
    // Needs isOn already true: LimitToCamera would otherwise take the hotspot for switched off. If
    // another camera is attached, it moves the object back to the deactivated layer while isOn
    // stays true.
    if (engine::Camera::main()) LimitToCamera(InputServices::AttachedGameCamera());
}

void Hotspot::TurnOff(bool manualSet) {
    if (const SettingsManager* settings = ViriZeredoz::settingsManager()) {
        PutOnLayer(gameObject(), settings->deactivatedLayer);
    }
    if (!manualSet) return;
    if (isOn) {
        if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnTurnHotspot(this, false);
    }
    isOn = false;
    // A player's hotspot detector comes with the player-vicinity detection.
}

bool Hotspot::IsOn() const {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const int off = settings ? LayerOf(settings->deactivatedLayer) : -1;
    // Being on another layer than the deactivated one is enough to count as on. On the deactivated
    // layer isOn decides, which tells a hotspot hidden by its camera limit (true) from one turned
    // off by hand (false).
    if (gameObject().layer() != off) return true;
    return isOn;
}

void Hotspot::LimitToCamera(_Camera* camera) {
    if (!limitToCamera.Get() || !camera) return;
    if (camera == limitToCamera.Get() && isOn) {
        // Passing false changes the layer alone. A manual switch here would overwrite isOn and,
        // from TurnOn, call this method again.
        TurnOn(false);
    } else {
        TurnOff(false);
    }
}

// ---- selection ----

void Hotspot::Select() {
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnChangeHotspot(this, true);
    if (Highlight* h = highlight.Get(); h && h->highlightWhenSelected) h->HighlightOn();
}

void Hotspot::Deselect() {
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnChangeHotspot(this, false);
    // Unlike Select, this ignores highlightWhenSelected, so a flash or pulse started by other code
    // ends here as well.
    if (Highlight* h = highlight.Get()) h->HighlightOff();
}

void Hotspot::DeselectInstant() {
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnChangeHotspot(this, false);
    if (Highlight* h = highlight.Get()) h->HighlightOffInstant();
}

// ---- running ----

void Hotspot::RunUseInteraction(int iconID) {
    if (!provideUseInteraction || useButtons.empty()) return;
    if (PlayerInteraction* interaction = ViriZeredoz::playerInteraction()) {
        // Every negative icon ID is passed on as -1.
        interaction->UseHotspot(this, std::max(-1, iconID));
    }
}

void Hotspot::RunExamineInteraction() {
    if (PlayerInteraction* interaction = ViriZeredoz::playerInteraction()) interaction->ExamineHotspot(this);
}

void Hotspot::RunInventoryInteraction(int invID) {
    // A negative ID stands for the item selected now; if none is selected either, nothing runs.
    if (invID < 0) invID = InputServices::SelectedItemID();
    if (invID < 0) return;
    if (PlayerInteraction* interaction = ViriZeredoz::playerInteraction()) {
        interaction->UseInventoryOnHotspot(this, invID, true);
    }
}

// ---- buttons ----

const Button* Hotspot::GetFirstUseButton() const {
    for (const Button& b : useButtons) {
        if (!b.isDisabled) return &b;
    }
    return nullptr;
}

const Button* Hotspot::GetUseButton(int iconID) const {
    // Disabled buttons are returned too, so a caller that wants a usable one must check isDisabled
    // itself. The pointer leads into useButtons and is good only until that list changes.
    for (const Button& b : useButtons) {
        if (b.iconID == iconID) return &b;
    }
    return nullptr;
}

const Button* Hotspot::GetInvButton(int invID) const {
    for (const Button& b : invButtons) {
        if (b.invID == invID) return &b;
    }
    return nullptr;
}

const Button* Hotspot::GetUseButtonAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= useButtons.size()) return nullptr;
    return &useButtons[static_cast<std::size_t>(index)];
}

int Hotspot::FindFirstEnabledInteraction() const {
    for (std::size_t i = 0; i < useButtons.size(); ++i) {
        if (!useButtons[i].isDisabled) return static_cast<int>(i);
    }
    return 0;
}

bool Hotspot::IsSingleInteraction() const { return oneClick && provideUseInteraction && GetFirstUseButton(); }

bool Hotspot::HasContextUse() const {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    const bool contextSensitive = settings && settings->interactionMethod == Kelv_InteractionMethod::ContextSensitive;
    // In context-sensitive mode oneClick is not needed, which is the one difference from
    // IsSingleInteraction. With buttons present but all disabled, both answer false.
    return (oneClick || contextSensitive) && provideUseInteraction && GetFirstUseButton();
}

bool Hotspot::HasContextLook() const { return provideLookInteraction && !lookButton.isDisabled; }

bool Hotspot::PlayerIsWithinBoundary() const {
    const InteractiveBoundary* boundary = interactiveBoundary.Get();
    // Without a boundary or a player there is nothing to restrict, so the answer is yes.
    if (!boundary || !ViriZeredoz::player()) return true;
    return boundary->PlayerIsPresent();
}

bool Hotspot::HasInventoryInteraction(int invID) const {
    if (!provideInvInteraction) return false;
    // The first button for the item decides: if it is disabled the answer is no, even when a later
    // one has the same ID. The button for unhandled items is not considered.
    const Button* b = GetInvButton(invID);
    return b && !b->isDisabled;
}

std::string Hotspot::GetName(int /*languageNumber*/) const {
    return hotspotName.empty() ? gameObject().GetName() : hotspotName;
}

}  // namespace Kelv
