#pragma once
// What the room's props share: the cycling step of the tap props, showing a mark, the check that
// waits for the canClear variable and the cutscene of the state owner.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

class TapBase;

class PropSupport {
public:
    // nums[n] one up, past `bound` back to 0; stored and returned. n must be in range.
    static int Advance(std::vector<int>& nums, int n, int bound);
    // Shows or hides the mark's object; nothing for an empty reference.
    static void Show(const engine::Ref<engine::Image>& mark, bool shown);
    // Runs the common check while the global boolean variable canClear is true, else writes
    // "canClear is false".
    static void CheckIfAllowed(TapBase& puzzle);

    // The state owner's cutscene; false (and nothing done) when the framework has none.
    static bool StartCutscene();
    static void EndCutscene();
    static bool InCutscene();

    // "(x, y, z)" in the engine's number text.
    static std::string VectorText(engine::Vector3 v);
};
