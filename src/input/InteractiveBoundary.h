#pragma once
// InteractiveBoundary: a trigger region that knows whether the player character is inside it.
// A hotspot that names a boundary works only while the player is inside (or when there is no
// player). Only the current player's object counts; a new player resets it to outside until
// it is found inside.

#include <boost/describe/class.hpp>

#include "core/KelvEvent.h"
#include "engine/Component.h"

namespace Kelv {

class Player;

class InteractiveBoundary : public engine::Component {
public:
    bool PlayerIsPresent() const { return playerIsPresent; }
    void OnSwitchPlayer(Player* player);

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerStay(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

    BOOST_DESCRIBE_CLASS(InteractiveBoundary, (), (), (), ())

private:
    static bool IsPlayer(const engine::GameObject& other);

    bool playerIsPresent = false;
    SubscriptionId subscription = 0;
};

}  // namespace Kelv
