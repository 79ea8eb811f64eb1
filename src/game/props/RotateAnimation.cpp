/*
 * Start hands over to RotateAnim, which builds one endless back-and-forth tween. With the default
 * 2 seconds, a full swing there and back takes 4.
 */
#include "game/props/RotateAnimation.h"

#include "engine/Transform.h"
#include "engine/media/Tween.h"

void RotateAnimation::Start() { RotateAnim(); }

void RotateAnimation::RotateAnim() {
    engine::Tween::Rotate(transform(), {0, 0, _value}, _duration)
        .SetEase(EaseType)
        .SetLoops(engine::Tween::kEndless, engine::TweenLoop::Yoyo)
        .SetLink(*this);
}
