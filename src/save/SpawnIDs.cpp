/*
 * Hands out negative constant IDs by counting down from one shared counter, testing each candidate
 * against live components and stored room data before returning it. Assign takes one such number
 * and writes it to every constant-ID component in a copy's tree.
 */
#include "save/SpawnIDs.h"

#include <limits>
#include <string>

#include "core/KelvDebug.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "save/ConstantID.h"
#include "save/LevelStorage.h"

namespace Kelv {

namespace {

int nextSpawnID = -1;

bool StoredInRoomData(int id) {
    const LevelStorage* storage = ViriZeredoz::levelStorage();
    if (!storage) return false;
    for (const SingleLevelData& level : storage->allLevelData) {
        for (const ScriptData& s : level.allScriptData) {
            if (s.objectID == id) return true;
        }
        for (const TransformData& t : level.allTransformData) {
            if (t.objectID == id) return true;
        }
    }
    return false;
}

}  // namespace

void SpawnIDs::Reset() { nextSpawnID = -1; }

int SpawnIDs::Next() {
    while (true) {
        // The counter moves on before the test, so a rejected number is not tried again on the
        // next pass: with -1 taken and -2 free, the call returns -2 and leaves the counter at -3.
        const int id = nextSpawnID;
        // Wrapping past the lowest int starts again at -1; the skips keep numbers unique.
        nextSpawnID = id == std::numeric_limits<int>::min() ? -1 : id - 1;
        if (!ConstantID::AnyHas(id) && !StoredInRoomData(id)) return id;
    }
}

int SpawnIDs::Assign(engine::GameObject& copy) {
    const int id = Next();
    for (ConstantID* c : copy.GetComponentsInChildren<ConstantID>(true)) c->SetConstantID(id);
    KelvDebug::Log("Spawned new instance of " + copy.GetName() + ", given new ID: " + std::to_string(id), &copy);
    return id;
}

}  // namespace Kelv
