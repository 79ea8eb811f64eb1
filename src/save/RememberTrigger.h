#pragma once
// RememberTrigger: saves whether the trigger's collider is enabled. At creation (while the game
// runs, unless saved data was applied first) the trigger is switched by its start state; loading
// sets only the collider, so the trigger's own switch logic does not run again.

#include <boost/describe/class.hpp>

#include "save/Remember.h"
#include "save/TriggerData.h"

namespace Kelv {

class RememberTrigger : public Remember {
public:
    Kelv_OnOff startState = Kelv_OnOff::On;

    bool LoadedData() const { return loadedData; }
    void Awake() override;
    std::string SaveData() override;
    using Remember::LoadData;
    void LoadData(const std::string& stringData) override;

    BOOST_DESCRIBE_CLASS(RememberTrigger, (Remember), (startState), (), ())

private:
    bool loadedData = false;
};

}  // namespace Kelv
