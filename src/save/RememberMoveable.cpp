/*
 * Saves and restores a movable object's place, on state and drag progress. The object's layer
 * serves as its on state when saving, and PutOnLayer sets it again at creation and on load.
 * LoadData goes from the general to the specific: on state and place, then the position along a
 * track, then the Moveable's own data.
 */
#include "save/RememberMoveable.h"

#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "motion/DragBase.h"
#include "motion/DragTrack.h"
#include "motion/Moveable.h"
#include "motion/Moveable_Drag.h"
#include "save/RememberTransform.h"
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
    // The layer alone decides this: an object on a layer other than the hotspot layer is saved as
    // off, whatever its start state.
    record.isOn = gameObject().layer() == engine::Layers::NameToLayer(SaveSettings::Current().hotspotLayer);
    if (const Moveable_Drag* drag = GetComponent<Moveable_Drag>()) {
        record.trackValue = drag->trackValue;
        record.revolutions = drag->revolutions;
    }
    StorePlace(record, transform());
    if (const Moveable* moveable = GetComponent<Moveable>()) moveable->SaveData(record);
    return SaveRecord(record);
}

void RememberMoveable::LoadData(const std::string& stringData) {
    std::optional<MoveableData> record = LoadRecord<MoveableData>(stringData);
    if (!record) return;
    if (DragBase* drag = GetComponent<DragBase>()) record->isOn ? drag->TurnOn() : drag->TurnOff();
    PutOnLayer(record->isOn);
    engine::Transform& place = transform();
    ApplyPlace(*record, place);
    if (Moveable_Drag* drag = GetComponent<Moveable_Drag>()) {
        if (drag->isHeld) drag->LetGo();
        if (drag->dragMode == DragMode::LockToTrack && drag->track) {
            // Stopped before the saved values go in, so that ending the move cannot overwrite
            // them.
            drag->StopAutoMove(true);
            drag->trackValue = record->trackValue;
            drag->revolutions = record->revolutions;
            // TotalValue is asked for after both fields are set, and the track then positions the
            // object, after the place ApplyPlace gave it.
            drag->track->SetPositionAlong(drag->TotalValue(), *drag);
        }
    }
    if (Moveable* moveable = GetComponent<Moveable>()) moveable->LoadData(*record);
    loadedData = true;
}

}  // namespace Kelv
