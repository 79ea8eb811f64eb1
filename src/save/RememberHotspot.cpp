/*
 * Packs the enabled flags of a hotspot's buttons into one text and reads them back, along with the
 * hotspot's on state, name and line. Parts and buttons are told apart by position, so both
 * directions share the separators and the test for the look part. LoadData switches the hotspot
 * first, then restores the button flags, and sets the interaction index that depends on them last.
 */
#include "save/RememberHotspot.h"

#include "actions/RenameActions.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/TextUtil.h"
#include "engine/Time.h"

namespace Kelv {

namespace {

// Writing and reading both ask this, and the answer comes from the current settings, not from the
// saved text.
bool LookPartUsed() {
    const SettingsManager* settings = ViriZeredoz::settingsManager();
    return !settings || settings->interactionMethod == Kelv_InteractionMethod::ContextSensitive;
}

std::string Join(const std::vector<Button>& buttons) {
    std::string out;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (i > 0) out += ",";
        out += RememberHotspot::GetButtonDisabledValue(&buttons[i]);
    }
    return out;
}

void Restore(std::vector<Button>& buttons, const std::string& part) {
    const std::vector<std::string> pieces = engine::TextUtil::Split(part, ',');
    // Pairs flags with buttons by index: "1,0" on three buttons enables the first, disables the
    // second and leaves the third as it is.
    for (std::size_t i = 0; i < pieces.size() && i < buttons.size(); ++i) {
        buttons[i].isDisabled = RememberHotspot::SetButtonDisabledValue(pieces[i]);
    }
}

}  // namespace

std::string RememberHotspot::ButtonStatesToString(const Hotspot& h) {
    std::string look;
    // A look interaction that is not provided is written as "0", while an unused look part stays
    // empty.
    if (LookPartUsed()) look = h.provideLookInteraction ? GetButtonDisabledValue(&h.lookButton) : "0";
    const std::string use = h.provideUseInteraction ? Join(h.useButtons) : std::string();
    const std::string inv = h.provideInvInteraction ? Join(h.invButtons) : std::string();
    // Both separators are written even around empty parts, so each part keeps its index: look
    // enabled, two use buttons enabled and disabled, and no inventory interaction give "1|1,0|".
    return look + "|" + use + "|" + inv;
}

void RememberHotspot::StringToButtonStates(Hotspot& h, const std::string& text) {
    if (text.empty()) return;
    const std::vector<std::string> parts = engine::TextUtil::Split(text, '|');
    if (LookPartUsed() && h.provideLookInteraction && !parts.empty() && !parts[0].empty())
        h.lookButton.isDisabled = SetButtonDisabledValue(parts[0]);
    if (h.provideUseInteraction && parts.size() > 1 && !parts[1].empty()) Restore(h.useButtons, parts[1]);
    if (h.provideInvInteraction && parts.size() > 2 && !parts[2].empty()) Restore(h.invButtons, parts[2]);
}

void RememberHotspot::Awake() {
    if (loadedData || !engine::Time::IsGameRunning() || !ViriZeredoz::settingsManager()) return;
    Hotspot* h = OwnHotspot();
    if (!h) return;
    if (startState == Kelv_OnOff::On) {
        h->TurnOn();
    } else {
        h->TurnOff();
    }
}

std::string RememberHotspot::SaveData() {
    HotspotData record = NewRecord<HotspotData>();
    if (const Hotspot* h = OwnHotspot()) {
        record.isOn = h->IsOn();
        record.buttonStates = ButtonStatesToString(*h);
        record.hotspotName = h->GetName(0);
        record.displayLineID = h->displayLineID;
    }
    return SaveRecord(record);
}

void RememberHotspot::LoadData(const std::string& stringData) {
    const auto record = LoadRecord<HotspotData>(stringData);
    if (!record) return;
    if (const SettingsManager* settings = ViriZeredoz::settingsManager()) {
        const int layer = engine::Layers::NameToLayer(record->isOn ? settings->hotspotLayer : settings->deactivatedLayer);
        // A layer name that gives a negative number leaves the object on its present layer.
        if (layer >= 0) gameObject().SetLayer(layer);
    }
    if (Hotspot* h = OwnHotspot()) {
        if (record->isOn) {
            h->TurnOn();
        } else {
            h->TurnOff();
        }
        StringToButtonStates(*h, record->buttonStates);
        if (!record->hotspotName.empty()) SetHotspotName(*h, record->hotspotName, record->displayLineID);
        // Needs the button flags restored above, since they decide which interaction is the first
        // enabled one.
        h->lastInteractionIndex = h->FindFirstEnabledInteraction();
    }
    loadedData = true;
}

}  // namespace Kelv
