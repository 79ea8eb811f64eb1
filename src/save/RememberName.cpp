/*
 * Carries the object's current name into a record and sets it again when a record can be read.
 */
#include "save/RememberName.h"

#include "engine/GameObject.h"

namespace Kelv {

std::string RememberName::SaveData() {
    NameData record = NewRecord<NameData>();
    record.newName = gameObject().GetName();
    return SaveRecord(record);
}

void RememberName::LoadData(const std::string& stringData) {
    if (auto record = LoadRecord<NameData>(stringData)) gameObject().SetName(record->newName);
}

}  // namespace Kelv
