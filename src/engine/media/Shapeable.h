#pragma once
// Shapeable: the blend-shape keys of an object (a face's smile, a lid's opening), each a weight
// from 0 to 100 that a backend may use to deform what it draws.
//
// - Keys are found by their id; Change on an id no key has is refused (false), so a design
//   mistake shows instead of doing nothing.
// - Change moves a key from its present weight to the target over the given seconds of game
//   time (standing still while the game is paused), linearly, in the Update phase; 0 seconds or
//   less sets it at once. A new Change of a key replaces the one under way, starting from where
//   the key is. Targets are clamped to 0..100.
// - Steady frames allocate nothing: motions under way are kept in a list reserved for every key
//   (at creation, or at the first change when the keys were given later).

#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/Component.h"

namespace engine {

struct BlendShapeKey {
    std::string label;
    int id = 0;
    float value = 0;

    BOOST_DESCRIBE_CLASS(BlendShapeKey, (), (label, id, value), (), ())
};

class Shapeable final : public Component {
public:
    std::vector<BlendShapeKey> keys;

    bool Change(int id, float value, float seconds);
    // The key's weight; 0 for an id no key has.
    float GetValue(int id) const;
    bool IsChanging(int id) const;
    const BlendShapeKey* FindKey(int id) const;

    void Awake() override;
    void Update() override;

    BOOST_DESCRIBE_CLASS(Shapeable, (), (keys), (), ())

private:
    struct Motion {
        int id = 0;
        float from = 0;
        float to = 0;
        float duration = 0;
        float elapsed = 0;
    };
    BlendShapeKey* Key(int id);

    std::vector<Motion> motions;
};

}  // namespace engine
