/*
 * Decides when an object's contact with the region should run the action list. Physics contacts
 * come in through Contact, while _Update polls positions through ProcessObject and compares them
 * with the inside flags of the previous pass. Both routes ask IsObjectCorrect for permission and
 * end in Interact(collisionOb), which prepares the interaction and the first parameter before
 * starting the list. The cached collider pointers serve the position test and the on/off switches,
 * so LookUpColliders has to run before either uses them.
 */
#include "input/Kelv_Trigger.h"

#include "core/EventManager.h"
#include "core/KelvDebug.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/media/Collider.h"
#include "input/PlayerInteraction.h"
#include "motion/Player.h"
#include "save/SaveSystem.h"

namespace Kelv {

namespace {

// Calls `fn` with every non-empty ";"-separated piece until it returns true.
template <class Fn>
bool AnyPiece(std::string_view list, Fn fn) {
    // "Door;;Key" yields "Door", then an empty piece that is skipped, then "Key". The last piece
    // has no separator after it, so substr takes the rest and the npos test ends the loop. An
    // empty list gives false without calling fn.
    while (!list.empty()) {
        const std::size_t sep = list.find(';');
        const std::string_view piece = list.substr(0, sep);
        if (!piece.empty() && fn(piece)) return true;
        if (sep == std::string_view::npos) break;
        list = list.substr(sep + 1);
    }
    return false;
}

}  // namespace

void Kelv_Trigger::LookUpColliders() {
    collider2D = gameObject().GetComponent<engine::Collider2D>();
    collider3D = gameObject().GetComponent<engine::Collider>();
}

void Kelv_Trigger::OnEnable() {
    if (StateHandler* state = ViriZeredoz::stateHandler()) state->Register(this);
    LookUpColliders();
    // One flag per listed object, with the player's slot last; ProcessObject indexes by the same
    // layout.
    lastFrameWithins.assign(obsToDetect.size() + (detectsPlayer ? 1 : 0), false);
    if (!collider2D && !collider3D) {
        KelvDebug::LogWarning(
            "Trigger '" + gameObject().GetName() + " cannot detect collisions because it has no Collider!", this);
    }
}

void Kelv_Trigger::Start() {
    if (StateHandler* state = ViriZeredoz::stateHandler()) state->Register(this);
}

void Kelv_Trigger::OnDisable() {
    if (StateHandler* state = ViriZeredoz::stateHandler()) state->Unregister(this);
}

bool Kelv_Trigger::IsOn() const {
    // Looks the collider up afresh instead of using the cached pointers, so the answer doesn't
    // depend on an earlier LookUpColliders. With both kinds present, the 3D one decides.
    if (const auto* c = gameObject().GetComponent<engine::Collider>()) return c->enabled();
    if (const auto* c = gameObject().GetComponent<engine::Collider2D>()) return c->enabled();
    return false;
}

void Kelv_Trigger::TurnOn() {
    LookUpColliders();
    if (collider3D) {
        collider3D->SetEnabled(true);
    } else if (collider2D) {
        collider2D->SetEnabled(true);
    } else {
        KelvDebug::LogWarning("Cannot turn " + gameObject().GetName() + " on because it has no Collider component.",
                              this);
    }
}

void Kelv_Trigger::TurnOff() {
    LookUpColliders();
    if (collider3D) {
        collider3D->SetEnabled(false);
    } else if (collider2D) {
        collider2D->SetEnabled(false);
    } else {
        KelvDebug::LogWarning("Cannot turn " + gameObject().GetName() + " off because it has no Collider component.",
                              this);
    }
    // Forgetting who was inside means that switching off produces no exit, and that an object
    // still inside after TurnOn counts as a new entry.
    std::fill(lastFrameWithins.begin(), lastFrameWithins.end(), false);
}

bool Kelv_Trigger::IsObjectCorrect(const engine::GameObject* obToCheck) const {
    const StateHandler* state = ViriZeredoz::stateHandler();
    if (!state || state->gameState() == GameState::Paused) return false;
    if (!obToCheck) return false;
    if (const SaveSystem* saves = ViriZeredoz::saveSystem(); saves && saves->loadingGame != LoadingGame::No)
        return false;
    if (triggerReacts == TriggerReacts::OnlyDuringGameplay && state->gameState() != GameState::Normal) return false;
    if (triggerReacts == TriggerReacts::OnlyDuringCutscenes && state->IsInGameplay()) return false;
    if (state->triggerIsOff) return false;
    // Polled objects were picked by obsToDetect and detectsPlayer, so the `detects` filter below
    // applies to physics contacts only. The state checks above hold for both.
    if (detectionMethod == TriggerDetectionMethod::TransformPosition) return true;
    switch (detects) {
        case TriggerDetects::Player: return obToCheck->tag() == "Player";
        case TriggerDetects::AnyObjectWithComponent:
            return AnyPiece(detectComponent,
                            [&](std::string_view type) { return obToCheck->GetComponentByTypeName(type) != nullptr; });
        case TriggerDetects::AnyObject: return true;
        // An unset obToDetect matches nothing.
        case TriggerDetects::SetObject: return obToDetect.Get() && obToDetect.Get() == obToCheck;
        case TriggerDetects::AnyObjectWithTag:
            return AnyPiece(detectComponent, [&](std::string_view tag) { return obToCheck->tag() == tag; });
    }
    return false;
}

void Kelv_Trigger::Contact(int type, engine::GameObject& other) {
    // The three physics callbacks pass 0, 1 or 2, the same numbering as triggerType, so one
    // comparison picks the wanted event.
    if (detectionMethod != TriggerDetectionMethod::RigidbodyCollision || triggerType != type) return;
    if (IsObjectCorrect(&other)) Interact(&other);
}

void Kelv_Trigger::OnTriggerEnter(engine::GameObject& other) { Contact(0, other); }
void Kelv_Trigger::OnTriggerStay(engine::GameObject& other) { Contact(1, other); }
void Kelv_Trigger::OnTriggerExit(engine::GameObject& other) { Contact(2, other); }

bool Kelv_Trigger::CheckForPoint(engine::Vector3 position) const {
    // A 2D collider settles the answer alone, even when disabled; the 3D one is tried only if
    // there is no 2D one. The 2D test ignores z.
    if (collider2D) return collider2D->enabled() && collider2D->OverlapPoint({position.x, position.y});
    if (collider3D && collider3D->enabled()) return collider3D->bounds().Contains(position);
    return false;
}

void Kelv_Trigger::ProcessObject(const engine::GameObject* object, std::size_t slot) {
    // An empty reference leaves its slot's flag as it was.
    if (!object) return;
    const bool within = CheckForPoint(object->transform().position());
    bool valid = false;
    switch (triggerType) {
        // With the flag false and the object now inside, types 0 and 1 are valid; on the next
        // pass, still inside, only type 1 is. Type 2 needs the flag true and the object outside.
        case 0: valid = within && !lastFrameWithins[slot]; break;
        case 1: valid = within; break;
        case 2: valid = !within && lastFrameWithins[slot]; break;
        default: break;
    }
    // Stored after the comparison, which needs the old value, and before Interact, so that the
    // flag is current while the list starts.
    lastFrameWithins[slot] = within;
    if (valid && IsObjectCorrect(object)) Interact(const_cast<engine::GameObject*>(object));
}

void Kelv_Trigger::_Update() {
    if (detectionMethod != TriggerDetectionMethod::TransformPosition) return;
    const std::size_t slots = obsToDetect.size() + (detectsPlayer ? 1 : 0);
    // Resizing clears every flag, so an object already inside counts as entering on this pass.
    if (lastFrameWithins.size() != slots) lastFrameWithins.assign(slots, false);
    for (std::size_t i = 0; i < obsToDetect.size(); ++i) ProcessObject(obsToDetect[i].Get(), i);
    if (!detectsPlayer) return;
    // The player's slot is the last one, behind all of obsToDetect.
    if (const Player* player = ViriZeredoz::player()) ProcessObject(&player->gameObject(), slots - 1);
}

void Kelv_Trigger::Interact(engine::GameObject* collisionOb) {
    PlayerInteraction* interaction = ViriZeredoz::playerInteraction();
    if (cancelInteractions && interaction) interaction->StopMovingToHotspot();
    if (actionListType == ActionListType::PauseGameplay && interaction) interaction->DeselectHotspot(false);
    if (useParameters && !GetParameters().empty()) {
        ActionParameter& first = GetParameters().front();
        if (first.parameterType == ParameterType::SceneObject) {
            // Must be set before Interact() below starts the list, so that its actions find the
            // object in the parameter.
            first.gameObject = engine::Ref<engine::GameObject>(collisionOb);
        } else {
            KelvDebug::Log(
                "Cannot set the value of parameter 0 ('" + first.label + "') as it is not of the type 'Game Object'.",
                this);
        }
    }
    // Listeners are told before the list starts, with the parameter already filled in.
    if (EventManager* events = ViriZeredoz::eventManager()) events->Call_OnRunTrigger(this, collisionOb);
    Interact();
}

}  // namespace Kelv
