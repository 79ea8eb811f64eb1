/*
 * Turns the container's entries into three parallel lists of numbers and back, where position i in
 * each list describes entry i.
 */
#include "save/RememberContainer.h"

#include "inventory/Container.h"

namespace Kelv {

Container* RememberContainer::GetContainer() {
    if (!container) container = GetComponent<Container>();
    return container.Get();
}

std::string RememberContainer::SaveData() {
    ContainerData record = NewRecord<ContainerData>();
    // Without a container the lists are not filled, and the record is still returned.
    if (Container* own = GetContainer()) {
        std::vector<int> linkedIDs, counts, ids;
        for (const ContainerItem& entry : own->items) {
            linkedIDs.push_back(entry.linkedID);
            counts.push_back(entry.count);
            ids.push_back(entry.id);
        }
        record._linkedIDs = ArrayToString(linkedIDs);
        record._counts = ArrayToString(counts);
        record._IDs = ArrayToString(ids);
    }
    return SaveRecord(record);
}

void RememberContainer::LoadData(const std::string& stringData) {
    std::optional<ContainerData> record = LoadRecord<ContainerData>(stringData);
    if (!record) return;
    Container* own = GetContainer();
    if (!own) return;
    // Emptied before the lists are read, and a list that cannot be read counts as empty, so one
    // unreadable list leaves the container with no entries. With 3 entry IDs, 3 item IDs and 2
    // counts, the first two entries come back.
    own->items.clear();
    const std::vector<int> ids = StringToIntArray(record->_IDs).value_or(std::vector<int>{});
    const std::vector<int> linkedIDs = StringToIntArray(record->_linkedIDs).value_or(std::vector<int>{});
    const std::vector<int> counts = StringToIntArray(record->_counts).value_or(std::vector<int>{});
    // The three lists are read side by side; a position missing from one of them is dropped.
    for (std::size_t i = 0; i < ids.size() && i < linkedIDs.size() && i < counts.size(); ++i) {
        own->items.emplace_back(linkedIDs[i], counts[i], ids[i]);
    }
}

}  // namespace Kelv
