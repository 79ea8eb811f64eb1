/*
 * Applies a trigger's start state at creation and carries its collider's enabled flag through save
 * and load. LoadData raises loadedData, so that an Awake running afterwards returns before it can
 * overwrite the restored state.
 */
#include "save/RememberTrigger.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "input/Kelv_Trigger.h"
#include "save/RememberCollider.h"

namespace Kelv {

void RememberTrigger::Awake() {
    if (loadedData || !engine::Time::IsGameRunning()) return;
    Kelv_Trigger* trigger = GetComponent<Kelv_Trigger>();
    if (!trigger) return;
    if (startState == Kelv_OnOff::On) {
        trigger->TurnOn();
    } else {
        trigger->TurnOff();
    }
}

std::string RememberTrigger::SaveData() {
    TriggerData record = NewRecord<TriggerData>();
    const engine::Component* c = RememberCollider::ColliderOf(gameObject());
    // An object without a collider is recorded as off.
    record.isOn = c && c->enabled();
    return SaveRecord(record);
}

void RememberTrigger::LoadData(const std::string& stringData) {
    const auto record = LoadRecord<TriggerData>(stringData);
    if (!record) return;
    if (engine::Component* c = RememberCollider::ColliderOf(gameObject())) c->SetEnabled(record->isOn);
    loadedData = true;
}

}  // namespace Kelv
