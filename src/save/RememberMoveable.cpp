#include "save/RememberMoveable.h"

#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "motion/DragBase.h"
#include "motion/DragTrack.h"
#include "motion/Moveable.h"
#include "motion/Moveable_Drag.h"
#include "save/SaveSettings.h"

namespace Kelv {

void RememberMoveable::PutOnLayer(bool on) {
    const SaveSettings settings = SaveSettings::Current();
    const int layer = engine::Layers::NameToLayer(on ? settings.hotspotLayer : settings.deactivatedLayer);
    if (layer >= 0) gameObject().SetLayer(layer);
}

void RememberMoveable::Awake() {
    if (loadedData || !ViriZeredoz::settingsManager()) return;
    const bool on = startState == Kelv_OnOff::On;
    if (DragBase* drag = GetComponent<DragBase>()) on ? drag->TurnOn() : drag->TurnOff();
    PutOnLayer(on);
}

std::string RememberMoveable::SaveData() {
    MoveableData record = NewRecord<MoveableData>();
    record.isOn = gameObject().layer() == engine::Layers::NameToLayer(SaveSettings::Current().hotspotLayer);
    if (const Moveable_Drag* drag = GetComponent<Moveable_Drag>()) {
        record.trackValue = drag->trackValue;
        record.revolutions = drag->revolutions;
    }
    const engine::Transform& place = transform();
    const engine::Vector3 position = place.position();
    const engine::Vector3 angles = place.eulerAngles();
    const engine::Vector3 scale = place.localScale();
    record.LocX = position.x;
    record.LocY = position.y;
    record.LocZ = position.z;
    record.RotX = angles.x;
    record.RotY = angles.y;
    record.RotZ = angles.z;
    record.ScaleX = scale.x;
    record.ScaleY = scale.y;
    record.ScaleZ = scale.z;
    if (const Moveable* moveable = GetComponent<Moveable>()) moveable->SaveData(record);
    return SaveRecord(record);
}

void RememberMoveable::LoadData(const std::string& stringData) {
    std::optional<MoveableData> record = LoadRecord<MoveableData>(stringData);
    if (!record) return;
    if (DragBase* drag = GetComponent<DragBase>()) record->isOn ? drag->TurnOn() : drag->TurnOff();
    PutOnLayer(record->isOn);
    engine::Transform& place = transform();
    place.SetPosition(engine::Vector3(record->LocX, record->LocY, record->LocZ));
    // Euler angles first: a movement component applies a saved quaternion afterwards.
    place.SetEulerAngles(engine::Vector3(record->RotX, record->RotY, record->RotZ));
    place.SetLocalScale(engine::Vector3(record->ScaleX, record->ScaleY, record->ScaleZ));
    if (Moveable_Drag* drag = GetComponent<Moveable_Drag>()) {
        if (drag->isHeld) drag->LetGo();
        if (drag->dragMode == DragMode::LockToTrack && drag->track) {
            drag->StopAutoMove(true);
            drag->trackValue = record->trackValue;
            drag->revolutions = record->revolutions;
            drag->track->SetPositionAlong(drag->TotalValue(), *drag);
        }
    }
    if (Moveable* moveable = GetComponent<Moveable>()) moveable->LoadData(*record);
    loadedData = true;
}

}  // namespace Kelv
