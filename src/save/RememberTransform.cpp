/*
 * Saves and restores the place, parent and presence of a scene's objects. PopulateTransformData
 * gathers a record from each object that has an ID. UnloadTransformData indexes such records,
 * removes objects whose saved presence has no valid record, brings missing ones back from
 * templates and applies the records in order. The constant ID ties a record to its object, and
 * linkedTemplateID names the template a run-time copy comes from.
 */
#include "save/RememberTransform.h"

#include <string>
#include <unordered_map>

#include "camera/GameCamera2DDrag.h"
#include "core/KelvDebug.h"
#include "core/KelvRegistration.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/loader/Checker.h"
#include "motion/Char.h"
#include "motion/Player.h"
#include "save/SpawnIDs.h"
#include "scenes/SceneChanger.h"

namespace Kelv {

namespace {

constexpr std::string_view kHandsMissing = "Objects held in a character's hand (characters' hand bones)";

// The constant ID of the object's parent, warning when it has none.
int ParentID(const engine::GameObject& object, const engine::Transform& parent) {
    // Reports a parent that belongs to a character, inactive ones included, and then goes on: the
    // parent's own ID is still saved when it has one.
    if (parent.gameObject().GetComponentInParent<Char>(true)) KelvDebug::NotAvailableYet(kHandsMissing);
    const ConstantID* id = parent.gameObject().GetComponent<ConstantID>();
    if (id && id->constantID != 0) return id->constantID;
    KelvDebug::LogWarning("Could not save " + object.GetName() + "'s parent since it has no Constant ID", &object);
    return 0;
}

// The first template whose root remembers its transform under `id`.
const engine::Template* TemplateWithID(int id) {
    for (const engine::Template* t : engine::Resources::LoadAll<engine::Template>()) {
        const engine::GameObject* root = t->root();
        if (!root) continue;
        // Looked for on the root alone, so a RememberTransform deeper in a template does not
        // count.
        const RememberTransform* remember = root->GetComponent<RememberTransform>();
        if (remember && remember->constantID == id) return t;
    }
    return nullptr;
}

void Remove(engine::GameObject& object) {
    if (SceneChanger* changer = ViriZeredoz::sceneChanger()) {
        changer->ScheduleForDeletion(&object);
    } else {
        engine::Object::Destroy(&object);
    }
}

// A copy of the record's template in `scene`, carrying the record's ID; null when no template matches.
RememberTransform* BringBack(const TransformData& record, engine::Scene& scene) {
    // With objectID 7001 and linkedTemplateID 500, the template with ID 500 is copied; with
    // linkedTemplateID 0, the object's own ID 7001 is searched for instead.
    const int templateID = record.linkedTemplateID != 0 ? record.linkedTemplateID : record.objectID;
    const engine::Template* original = TemplateWithID(templateID);
    if (!original) {
        KelvDebug::LogWarning("Could not find a template with a RememberTransform and constant ID " +
                              std::to_string(templateID) + " to bring back object " + std::to_string(record.objectID) +
                              " - is it among the game's resources?");
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.scene = &scene;
    options.name = engine::NamePolicy::TemplateName();
    engine::GameObject* copy = engine::Object::Instantiate(*original, options);
    if (!copy) return nullptr;
    if (record.linkedTemplateID != 0) {
        // The copy starts with the template's IDs, so it must take the saved one, here throughout
        // its hierarchy, inactive objects included. Without a link the template was found by
        // objectID, and its root already carries that ID.
        for (ConstantID* id : copy->GetComponentsInChildren<ConstantID>(true)) id->SetConstantID(record.objectID);
    }
    return copy->GetComponent<RememberTransform>();
}

}  // namespace

TransformData RememberTransform::SaveTransformData() const {
    TransformData record;
    record.objectID = constantID;
    record.savePrevented = savePrevented;
    StorePlace(record, transform());
    record.bringBack = saveScenePresence;
    // The link is saved only together with presence, since UnloadTransformData copies templates
    // only for records with bringBack set.
    record.linkedTemplateID = saveScenePresence ? linkedTemplateID : 0;
    if (saveParent) {
        if (const engine::Transform* parent = transform().parent()) record.parentID = ParentID(gameObject(), *parent);
    }
    return record;
}

void RememberTransform::LoadTransformData(const TransformData& record) {
    // Taken over before the return, so the object's flag matches the record even when nothing else
    // is applied.
    savePrevented = record.savePrevented;
    if (savePrevented) return;
    engine::Transform& place = transform();
    if (record.parentIsPlayer || record.parentIsNPC) {
        KelvDebug::NotAvailableYet(kHandsMissing);
    } else if (record.parentID == 0) {
        // Parent ID 0 takes the object away from its parent only if it saves its parent; otherwise
        // 0 says nothing and the current parent stays.
        if (saveParent) place.SetParent(nullptr);
    } else if (ConstantID* parent = ConstantID::FindFirst(record.parentID, *gameObject().scene())) {
        // A parent that is this object or below it is refused by the transform: the parent stays.
        place.SetParent(&parent->transform());
    }
    // Applied after the parent is set, because the local scale is relative to the parent and a
    // later change of parent could shift the place.
    ApplyPlace(record, place);
    // A drag camera would put its view back at its own scroll position at the next update.
    if (GameCamera2DDrag* drag = gameObject().GetComponent<GameCamera2DDrag>()) drag->TakeScrollFromPosition();
}

void RememberTransform::OnSpawn() {
    if (linkedTemplateID == 0) return;
    SpawnIDs::Assign(gameObject());
}

std::vector<TransformData> RememberTransform::PopulateTransformData(const engine::Scene& scene) {
    std::vector<TransformData> records;
    for (const RememberTransform* remember : engine::FindObjectsOfType<RememberTransform>(&scene)) {
        if (remember->constantID == 0) {
            KelvDebug::LogWarning("GameObject " + remember->gameObject().GetName() +
                                      " was not saved because its ConstantID has not been set!",
                                  &remember->gameObject());
            continue;
        }
        records.push_back(remember->SaveTransformData());
    }
    return records;
}

void RememberTransform::UnloadTransformData(const std::vector<TransformData>& records, engine::Scene& scene) {
    std::unordered_map<int, const TransformData*> lastRecord;
    // With several records for one ID, the last one decides about presence. The pointers stay
    // valid because the list is not changed here.
    for (const TransformData& record : records) lastRecord[record.objectID] = &record;

    // Objects whose presence is saved but that have no record (or a save-prevented one) go.
    std::unordered_map<int, RememberTransform*> byID;
    for (RememberTransform* remember : engine::FindObjectsOfType<RememberTransform>(&scene)) {
        // Entered before the presence check, since objects that do not save their presence still
        // get their place back. If two objects share an ID, the first one found is kept.
        if (remember->constantID != 0) byID.try_emplace(remember->constantID, remember);
        if (!remember->saveScenePresence) continue;
        const auto found = lastRecord.find(remember->constantID);
        if (found == lastRecord.end() || found->second->savePrevented) Remove(remember->gameObject());
    }

    for (const TransformData& record : records) {
        if (record.objectID == 0) continue;  // an object without an ID is never stored
        // A reference into the map: an unknown ID gives a null entry, and a copy stored through it
        // is found again by a later record with the same ID instead of being made twice.
        RememberTransform*& remember = byID[record.objectID];
        if (!remember && record.bringBack && !record.savePrevented) remember = BringBack(record, scene);
        if (remember) remember->LoadTransformData(record);
    }

    // Called after the loop, when the copies brought back are in the scene.
    if (StateHandler* state = ViriZeredoz::stateHandler()) state->IgnoreNavMeshCollisions();
}

namespace {

// Copies come back from the template that remembers its transform under the linked ID, and a
// template names itself that way; a placed object names one of them.
void CheckIDs(const RememberTransform& remember, engine::loader::Checker& check) {
    const int linked = remember.linkedTemplateID;
    if (remember.saveScenePresence && remember.constantID == 0)
        check.Problem("constantID", "saveScenePresence needs a constant ID other than 0: without one the object is never saved");
    if (linked == 0) return;
    if (!remember.saveScenePresence) {
        check.Problem("linkedTemplateID", "a linked template is used only with saveScenePresence on");
        return;
    }
    if (!check.InScene()) {
        // A template with constant ID 500 must link to 500, since BringBack searches by the link;
        // one linking to 501 is reported. Constant ID 0 was already reported above.
        if (remember.constantID != 0 && remember.constantID != linked)
            check.Problem("linkedTemplateID", "a template's copies are brought back by its own constant ID: expected " +
                                                  std::to_string(remember.constantID) + ", got " + std::to_string(linked));
        return;
    }
    for (const RememberTransform* other : check.ComponentsInGame<RememberTransform>()) {
        // Both IDs must match: for a link of 500, a component with constant ID 500 but another
        // link does not count.
        if (other->constantID == linked && other->linkedTemplateID == linked) return;
    }
    check.Problem("linkedTemplateID", "no template remembers its transform under constant ID " + std::to_string(linked) +
                                          ": the object cannot be brought back");
}

}  // namespace

void RegisterRememberTransform() {
    RegisterKelvComponent<RememberTransform>("RememberTransform")
        .Summary("Saves an object's place and parent with the room and, with saveScenePresence, whether it exists: "
                 "copies of templates made at run time come back after a reload.")
        .Base<ConstantID>()
        .Rule(CheckIDs);
}

}  // namespace Kelv
