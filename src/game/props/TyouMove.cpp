/*
 * Starts one endless x tween as the component starts and ties its life to this component.
 */
#include "game/props/TyouMove.h"

#include "engine/Transform.h"
#include "engine/media/Tween.h"

void TyouMove::Start() { Move(); }

void TyouMove::Move() {
    engine::Tween::MoveX(transform(), _destination, _duration, false)
        .SetLoops(engine::Tween::kEndless, engine::TweenLoop::Restart)
        .SetLink(*this);
}
