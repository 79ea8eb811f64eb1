/*
 * Saves a renderer's materials as a list of names and loads them back by index into a copy of the
 * list, which the renderer then takes in one call.
 */
#include "save/RememberMaterial.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/media/Material.h"
#include "engine/media/SpriteRenderer.h"

namespace Kelv {

std::string RememberMaterial::SaveData() {
    MaterialData record = NewRecord<MaterialData>();
    if (const auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        std::vector<std::string> ids;
        // A null material still adds an empty name, so the names after it keep their index.
        for (const engine::Material* m : renderer->materials) ids.push_back(m ? m->GetName() : std::string());
        record._materialIDs = ArrayToString(ids);
    }
    return SaveRecord(record);
}

void RememberMaterial::LoadData(const std::string& stringData) {
    const auto record = LoadRecord<MaterialData>(stringData);
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!record || !renderer) return;
    const auto ids = StringToStringArray(record->_materialIDs);
    // Without a readable list SetMaterials is not called at all.
    if (!ids) return;
    std::vector<engine::Material*> materials = renderer->materials;
    for (std::size_t i = 0; i < ids->size() && i < materials.size(); ++i) {
        if (engine::Material* m = engine::Resources::Load<engine::Material>((*ids)[i])) materials[i] = m;
    }
    renderer->SetMaterials(std::move(materials));
}

}  // namespace Kelv
