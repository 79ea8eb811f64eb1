/*
 * Switches the object's collider by the start state at creation and by the saved record on load,
 * with loadedData keeping a later Awake from undoing a load that came first.
 */
#include "save/RememberCollider.h"

#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/media/Collider.h"

namespace Kelv {

engine::Component* RememberCollider::ColliderOf(const engine::GameObject& object) {
    if (auto* c = object.GetComponent<engine::Collider>()) return c;
    return object.GetComponent<engine::Collider2D>();
}

void RememberCollider::Awake() {
    if (loadedData || !engine::Time::IsGameRunning() || !ViriZeredoz::settingsManager()) return;
    if (engine::Component* c = ColliderOf(gameObject())) c->SetEnabled(startState == Kelv_OnOff::On);
}

std::string RememberCollider::SaveData() {
    ColliderData record = NewRecord<ColliderData>();
    const engine::Component* c = ColliderOf(gameObject());
    // Without a collider the record says off.
    record.isOn = c && c->enabled();
    return SaveRecord(record);
}

void RememberCollider::LoadData(const std::string& stringData) {
    const auto record = LoadRecord<ColliderData>(stringData);
    if (!record) return;
    if (engine::Component* c = ColliderOf(gameObject())) c->SetEnabled(record->isOn);
    // Set even when no collider was found, but not when the record gave nothing: Awake then still
    // applies the start state.
    loadedData = true;
}

}  // namespace Kelv
