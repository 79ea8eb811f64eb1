/*
 * Translates between scene objects and their constant IDs in both directions through the
 * ConstantID component, answering 0 or null when there is no match.
 */
#include "actions/ConstantIDLookup.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "save/ConstantID.h"

namespace Kelv {

int ConstantIDLookup::Of(const engine::GameObject* object) {
    if (!object) return 0;
    const ConstantID* id = object->GetComponent<ConstantID>();
    return id ? id->constantID : 0;
}

engine::GameObject* ConstantIDLookup::Find(int constantID, const engine::Scene* scene) {
    // Returns before the search, so a component whose ID is still 0 is not found.
    if (constantID == 0) return nullptr;
    const engine::Scene* where = scene ? scene : &engine::SceneManager::GetActiveScene();
    ConstantID* id = ConstantID::FindFirst(constantID, *where);
    return id ? &id->gameObject() : nullptr;
}

}  // namespace Kelv
