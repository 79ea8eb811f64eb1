/*
 * Turns trigger callbacks into one flag for the current player, recognised by comparing object
 * addresses, and clears it when a player-set event arrives while the component is enabled.
 */
#include "input/InteractiveBoundary.h"

#include "core/EventManager.h"
#include "core/ViriZeredoz.h"
#include "motion/Player.h"

namespace Kelv {

void InteractiveBoundary::OnEnable() {
    subscription = EventManager::OnSetPlayer.Add(this, &InteractiveBoundary::OnSwitchPlayer);
}

void InteractiveBoundary::OnDisable() {
    // Zero marks no subscription, so a second disable removes nothing.
    if (subscription) EventManager::OnSetPlayer.Remove(subscription);
    subscription = 0;
}

void InteractiveBoundary::OnSwitchPlayer(Player* /*player*/) { playerIsPresent = false; }

bool InteractiveBoundary::IsPlayer(const engine::GameObject& other) {
    const Player* player = ViriZeredoz::player();
    return player && &player->gameObject() == &other;
}

void InteractiveBoundary::OnTriggerEnter(engine::GameObject& other) {
    if (IsPlayer(other)) playerIsPresent = true;
}

// Picks up a new player who already stands inside after OnSwitchPlayer cleared the flag, without
// needing a fresh entry.
void InteractiveBoundary::OnTriggerStay(engine::GameObject& other) {
    if (IsPlayer(other)) playerIsPresent = true;
}

void InteractiveBoundary::OnTriggerExit(engine::GameObject& other) {
    if (IsPlayer(other)) playerIsPresent = false;
}

}  // namespace Kelv
