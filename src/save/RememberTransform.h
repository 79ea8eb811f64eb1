#pragma once
// RememberTransform: saves an object's place (world position and Euler angles, local scale), its
// parent and, with saveScenePresence, whether it exists at all. A constant-ID component, not a
// Remember: its records go to the room data's transform list, and restoring them can remove
// objects and make copies of templates again.
//
// - Saving with saveParent names the parent by its constant ID; a parent without one is saved as
//   no parent, with a warning. Objects held in a character's hand need characters with hand
//   bones, which are not built: such a parent is saved as an ordinary parent.
// - A copy of a template meant to exist in several copies (saveScenePresence and a non-zero
//   linkedTemplateID, the template's own constant ID) gets a fresh ID of its own when it is
//   spawned (OnSpawn, by SpawnIDs: negative, unique among live objects and stored room data).
//   Its record names the template, so restoring copies that template again under the saved ID.
// - Restoring a scene's records (UnloadTransformData, called by LevelStorage): objects with
//   saveScenePresence whose last record is missing or save-prevented are removed at the end of
//   the frame; a record whose object is missing and that asks to be brought back makes a copy of
//   the first template (root) whose RememberTransform carries linkedTemplateID (or the record's
//   ID when that is 0), named as the template, at once, so the script data restored next reaches
//   its other Remember components. Every record is then applied to the object it names. A record
//   whose template is missing is skipped with a warning; a record is applied once per object, so
//   duplicate IDs in a record list never make several copies.
// - A save-prevented record leaves the object alone (its flag is taken over).
// - A drag camera restored this way scrolls on from the restored place.

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Transform.h"
#include "save/ConstantID.h"
#include "save/TransformData.h"

namespace engine {
class Scene;
}

namespace Kelv {

class RememberTransform : public ConstantID {
public:
    bool saveParent = false;
    bool saveScenePresence = false;
    int linkedTemplateID = 0;
    bool savePrevented = false;

    bool SavePrevented() const { return savePrevented; }
    void SavePrevented(bool value) { savePrevented = value; }
    // Whether copies of this object are meant to exist side by side, each under its own ID.
    bool IsMultiCopy() const { return saveScenePresence && linkedTemplateID != 0; }

    TransformData SaveTransformData() const;
    void LoadTransformData(const TransformData& record);
    // Called right after "Add or remove" made this object as a copy of a template.
    void OnSpawn();

    // The records of every RememberTransform of `scene`, in search order; one without an ID is
    // skipped with a warning.
    static std::vector<TransformData> PopulateTransformData(const engine::Scene& scene);
    // Restores the records into `scene` (see the top of this file).
    static void UnloadTransformData(const std::vector<TransformData>& records, engine::Scene& scene);

    BOOST_DESCRIBE_CLASS(RememberTransform, (ConstantID), (saveParent, saveScenePresence, linkedTemplateID, savePrevented),
                         (), ())
};

// Registers RememberTransform for design data, with the checks of its IDs. Idempotent.
void RegisterRememberTransform();

// The place that transform and moveable records share: world position, Euler angles (applied
// first, so that a movement component can apply a saved rotation after them) and local scale.
template <class Record>
void StorePlace(Record& record, const engine::Transform& place) {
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
}

template <class Record>
void ApplyPlace(const Record& record, engine::Transform& place) {
    place.SetPosition(engine::Vector3(record.LocX, record.LocY, record.LocZ));
    place.SetEulerAngles(engine::Vector3(record.RotX, record.RotY, record.RotZ));
    place.SetLocalScale(engine::Vector3(record.ScaleX, record.ScaleY, record.ScaleZ));
}

}  // namespace Kelv
