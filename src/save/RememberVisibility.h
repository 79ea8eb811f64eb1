#pragma once
// RememberVisibility: saves whether what the object draws is shown (with affectChildren, also
// everything below it), and with saveColour the colour of its first drawable. What an object
// draws is its SpriteRenderer and its UI graphics (Image, Text), as for the visibility action;
// an object with a LimitVisibility is locked off or on instead, once that component can be
// locked. At creation the start state applies, unless saved data was applied first.
//
// Loading sets every affected drawable to the saved isOn, shown or hidden: an object hidden by
// an action and then saved must come back hidden, although its start state showed it at
// creation. (Fades and tint maps join with the sprite fader and tint-map followers; a fader's
// alpha will be written whenever there is a fader, not only while it fades.)

#include <boost/describe/class.hpp>

#include "save/Remember.h"
#include "save/VisibilityData.h"

namespace Kelv {

class RememberVisibility : public Remember {
public:
    Kelv_OnOff startState = Kelv_OnOff::On;
    bool affectChildren = false;
    bool saveColour = false;

    bool LoadedData() const { return loadedData; }

    void Awake() override;
    std::string SaveData() override;
    using Remember::LoadData;
    void LoadData(const std::string& stringData) override;

    BOOST_DESCRIBE_CLASS(RememberVisibility, (Remember), (startState, affectChildren, saveColour), (), ())

private:
    // False when the object has a lockable LimitVisibility, which was locked instead.
    bool Show(bool on);
    bool loadedData = false;
};

}  // namespace Kelv
