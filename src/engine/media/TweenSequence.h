#pragma once
// A tween made of steps that play one after another: tweens, pauses and callbacks. Time left
// over when a step ends goes on into the next step in the same update, so a sequence lasts the
// sum of its steps exactly.
//
// A step must be a fresh tween (never updated, not in another sequence); it then belongs to the
// sequence and is no longer updated on its own. A step keeps its own ease, loops and callback.
// A looping sequence replays its steps from their first start values (every loop kind reads as
// Restart here). Killing the sequence kills its steps; a step that dies (its target or link
// destroyed, or killed) kills the sequence without callbacks.

#include <functional>

#include "engine/media/Tween.h"

namespace engine {

class TweenSequence : public Tween {
public:
    TweenSequence() = default;

    // Refused (warning, nothing appended) for a step that is empty, started or already taken.
    TweenSequence& Append(Tween step);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);

    TweenSequence& SetLoops(int loops, TweenLoop type = TweenLoop::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    TweenSequence& SetLink(const Object& owner) {
        Tween::SetLink(owner);
        return *this;
    }
    TweenSequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }

private:
    friend class Tween;
    TweenSequence(std::uint32_t slot_, std::uint32_t generation_) : Tween(slot_, generation_) {}
};

}  // namespace engine
