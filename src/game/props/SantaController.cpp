#include "game/props/SantaController.h"

#include "engine/media/Tween.h"
#include "game/props/PropSupport.h"
#include "game/puzzles/PuzzleSupport.h"

void SantaController::Tap(int n) {
    if (PuzzleSupport::GetBool(isClearVal)) return;
    if (!PuzzleSupport::InRange(n, _nums) || !PuzzleSupport::InRange(n, _arrows)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "piece index outside _nums or _arrows; the tap is ignored");
        return;
    }
    const auto i = static_cast<std::size_t>(n);
    const int v = PuzzleSupport::Cycle(_nums[i], maxCount);
    if (!PuzzleSupport::InRange(v, _angles)) {
        PuzzleSupport::Refuse(*this, warnedBadIndex, "value without an angle in _angles; the tap is ignored");
        return;
    }
    PuzzleSupport::Run(_soundAsset);
    _nums[i] = v;
    if (engine::RectTransform* arrow = _arrows[i].Get()) {
        engine::Transform& t = arrow->transform();
        engine::Tween::LocalRotate(t, {0, 0, _angles[static_cast<std::size_t>(v)]}, kTurnSeconds);
        if (v == 0) engine::Tween::ScaleX(t, 1, kTurnSeconds);
        if (v == 2) engine::Tween::ScaleX(t, -1, kTurnSeconds);
    }
    PropSupport::CheckIfAllowed(*this);
}
