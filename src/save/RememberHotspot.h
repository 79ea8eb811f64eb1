#pragma once
// RememberHotspot: saves whether the hotspot is on, which of its interactions are enabled, and
// its label (in the original language) with the label's line.
//
// Button states are text: look, use and inventory parts joined by "|", each button "1" when it
// exists and is enabled, else "0", buttons of one part joined by ",". The look part is written
// only under the context-sensitive interaction method (or without settings). Reading it back,
// missing or empty parts restore nothing, and any text but "1" means disabled.
//
// At creation (while the game runs, with settings, unless saved data was applied first) the
// hotspot is switched by its start state.

#include <string>

#include <boost/describe/class.hpp>

#include "input/Hotspot.h"
#include "save/HotspotData.h"
#include "save/Remember.h"

namespace Kelv {

class RememberHotspot : public Remember {
public:
    Kelv_OnOff startState = Kelv_OnOff::On;

    Hotspot* OwnHotspot() const { return GetComponent<Hotspot>(); }
    bool LoadedData() const { return loadedData; }
    void Awake() override;
    std::string SaveData() override;
    using Remember::LoadData;
    void LoadData(const std::string& stringData) override;

    static std::string ButtonStatesToString(const Hotspot& hotspot);
    static void StringToButtonStates(Hotspot& hotspot, const std::string& text);
    static std::string GetButtonDisabledValue(const Button* button) { return button && !button->isDisabled ? "1" : "0"; }
    // The disabled flag a piece stands for.
    static bool SetButtonDisabledValue(std::string_view text) { return text != "1"; }

    BOOST_DESCRIBE_CLASS(RememberHotspot, (Remember), (startState), (), ())

private:
    bool loadedData = false;
};

}  // namespace Kelv
