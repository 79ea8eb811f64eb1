#pragma once
// SpawnIDs: constant IDs for copies of templates meant to exist in several copies. Negative
// numbers (authored IDs are positive), counting down from -1, never 0, skipping every number
// that a live constant-ID component carries or that the stored room data of any scene names. So
// a copy's records never collide with another object's, in this run or after a save is loaded
// (its copies come back under their saved numbers, which are then skipped).

namespace engine {
class GameObject;
}

namespace Kelv {

class SpawnIDs {
public:
    // A fresh number.
    static int Next();
    // Gives every constant-ID component of `copy` (its whole tree) a fresh number, and says so.
    static int Assign(engine::GameObject& copy);
    // Starts counting again from -1 (a fresh world).
    static void Reset();
};

}  // namespace Kelv
