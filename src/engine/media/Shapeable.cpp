/*
 * Moves blend-shape weights over time. Change records the start weight, target and duration as a
 * motion; Update advances each motion, writes its key's value and drops it once its time is up.
 * Motions name their key by id, not by pointer, so the key list may be reallocated meanwhile.
 */
#include "engine/media/Shapeable.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

void Shapeable::Awake() { motions.reserve(keys.size()); }

const BlendShapeKey* Shapeable::FindKey(int id) const {
    for (const BlendShapeKey& key : keys) {
        if (key.id == id) return &key;
    }
    return nullptr;
}

BlendShapeKey* Shapeable::Key(int id) { return const_cast<BlendShapeKey*>(FindKey(id)); }

float Shapeable::GetValue(int id) const {
    const BlendShapeKey* key = FindKey(id);
    return key ? key->value : 0;
}

bool Shapeable::IsChanging(int id) const {
    return std::any_of(motions.begin(), motions.end(), [id](const Motion& m) { return m.id == id; });
}

bool Shapeable::Change(int id, float value, float seconds) {
    BlendShapeKey* key = Key(id);
    if (!key) {
        Log::Warning("No blend-shape key with the ID " + std::to_string(id) + " on " + gameObject().GetName(),
                     &gameObject());
        return false;
    }
    const float target = std::clamp(value, 0.0f, 100.0f);
    if (motions.capacity() < keys.size()) motions.reserve(keys.size());  // keys set after creation
    // Removed before the instant case too, or an older motion would overwrite the value at the
    // next Update.
    std::erase_if(motions, [id](const Motion& m) { return m.id == id; });
    if (seconds <= 0) {
        key->value = target;
        return true;
    }
    motions.push_back(Motion{id, key->value, target, seconds, 0});
    return true;
}

void Shapeable::Update() {
    if (motions.empty()) return;
    const float dt = Time::deltaTime();
    for (Motion& m : motions) {
        m.elapsed += dt;
        // The cap makes the last step land on the target: from 20 to 80 over 0.5 s, 0.25 s gives
        // 50 and 0.6 s gives 80.
        const float t = std::min(m.elapsed / m.duration, 1.0f);
        if (BlendShapeKey* key = Key(m.id)) key->value = m.from + (m.to - m.from) * t;
    }
    std::erase_if(motions, [](const Motion& m) { return m.elapsed >= m.duration; });
}

}  // namespace engine
