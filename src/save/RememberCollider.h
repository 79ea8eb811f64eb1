#pragma once
// RememberCollider: saves whether the object's collider is enabled (a 3D collider, else a 2D
// one) and restores it. At creation the start state applies (with a settings asset, while the
// game runs), unless saved data was applied first. RememberTrigger does the same for a trigger's
// collider, with the trigger's own switch at creation; loading sets only the collider.

#include <boost/describe/class.hpp>

#include "save/ColliderData.h"
#include "save/Remember.h"
#include "save/TriggerData.h"

namespace engine {
class Component;
}

namespace Kelv {

class RememberCollider : public Remember {
public:
    Kelv_OnOff startState = Kelv_OnOff::On;

    bool LoadedData() const { return loadedData; }
    void Awake() override;
    std::string SaveData() override;
    using Remember::LoadData;
    void LoadData(const std::string& stringData) override;

    // The collider worked on: a 3D one, else a 2D one; null without either.
    static engine::Component* ColliderOf(const engine::GameObject& object);

    BOOST_DESCRIBE_CLASS(RememberCollider, (Remember), (startState), (), ())

private:
    bool loadedData = false;
};

}  // namespace Kelv
