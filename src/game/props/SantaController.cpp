/*
 * A tap first asks CycledValue for the next value, and only then runs the sound, stores it,
 * animates the arrow and requests the comparison.
 */
#include "game/props/SantaController.h"

#include "engine/media/Tween.h"
#include "game/props/PropSupport.h"
#include "game/puzzles/PuzzleSupport.h"

void SantaController::Tap(int n) {
    if (PuzzleSupport::GetBool(isClearVal)) return;
    const int v = PuzzleSupport::CycledValue(*this, warnedBadIndex, n, _nums, _arrows, maxCount, _angles,
                                             "piece index outside _nums or _arrows; the tap is ignored",
                                             "value without an angle in _angles; the tap is ignored");
    // Negative means refused; nothing has been played or stored yet.
    if (v < 0) return;
    const auto i = static_cast<std::size_t>(n);
    PuzzleSupport::Run(_soundAsset);
    _nums[i] = v;
    // An empty arrow skips only the animation; the new value still counts.
    if (engine::RectTransform* arrow = _arrows[i].Get()) {
        engine::Transform& t = arrow->transform();
        engine::Tween::LocalRotate(t, {0, 0, _angles[static_cast<std::size_t>(v)]}, kTurnSeconds);
        if (v == 0) engine::Tween::ScaleX(t, 1, kTurnSeconds);
        // With maxCount 3, value 3 stays mirrored after 2, until 0 restores the scale.
        if (v == 2) engine::Tween::ScaleX(t, -1, kTurnSeconds);
    }
    PropSupport::CheckIfAllowed(*this);
}
