/*
 * Turns calls on tween handles into entries in the tween table of TweenRuntime. A factory creates
 * a state there, stores its end values and returns a weak handle of slot and generation; the
 * target is neither read nor written until the runtime updates the tween. Settings and Kill look
 * the state up again through that pair, so a stale or empty handle falls through and chaining
 * still works. Sequences are states too: Append sets a step's parent and lists its slot.
 */
#include "engine/media/Tween.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/media/RectTransform.h"
#include "engine/media/TweenRuntime.h"

namespace engine {

namespace {

using detail::TweenChannel;
using detail::TweenRuntime;
using detail::TweenState;

// A new tween on `target` whose end values `fill` sets; its slot, 0 without an Engine.
template <class Fill>
std::uint32_t Make(TweenChannel channel, Component* target, float duration, Fill fill) {
    TweenRuntime& rt = TweenRuntime::Get();
    const std::uint32_t slot = rt.Create(channel, target, duration);
    if (TweenState* s = rt.At(slot)) fill(*s);
    return slot;
}

// The end value goes into to.x even for a Y move; the channel alone decides which coordinate Apply
// writes.
std::uint32_t MakeMove(TweenChannel channel, Transform& target, float to, float duration, bool snapping) {
    return Make(channel, &target, duration, [to, snapping](TweenState& s) {
        s.to.x = to;
        s.snapping = snapping;
    });
}

}  // namespace

Tween Tween::Wrap(std::uint32_t slot) {
    TweenState* s = TweenRuntime::Get().At(slot);
    return s ? Tween(slot, s->generation) : Tween();
}

Tween Tween::ScaleX(Transform& target, float to, float duration) {
    return Wrap(Make(TweenChannel::ScaleX, &target, duration, [to](TweenState& s) { s.to.x = to; }));
}

Tween Tween::ScaleY(Transform& target, float to, float duration) {
    return Wrap(Make(TweenChannel::ScaleY, &target, duration, [to](TweenState& s) { s.to.x = to; }));
}

Tween Tween::Scale(Transform& target, float to, float duration) {
    return Wrap(Make(TweenChannel::ScaleAll, &target, duration, [to](TweenState& s) { s.to = {to, to, to}; }));
}

Tween Tween::Size(RectTransform& target, Vector2 to, float duration, bool snapping) {
    return Wrap(Make(TweenChannel::Size, &target, duration, [to, snapping](TweenState& s) {
        s.to = Vector3(to);
        s.snapping = snapping;
    }));
}

Tween Tween::LocalRotateBy(Transform& target, float degrees, float duration) {
    // to.x holds the whole turn here, not an end angle; Apply multiplies it by the eased share
    // gained since the last update.
    return Wrap(Make(TweenChannel::LocalTurnBy, &target, duration, [degrees](TweenState& s) { s.to.x = degrees; }));
}

Tween Tween::LocalRotate(Transform& target, Vector3 eulerDegrees, float duration) {
    // The angles become a quaternion at once, which keeps the orientation but no full turns: 370
    // degrees ends up the same as 10.
    return Wrap(Make(TweenChannel::LocalRotation, &target, duration,
                     [eulerDegrees](TweenState& s) { s.qTo = Quaternion::Euler(eulerDegrees); }));
}

Tween Tween::Rotate(Transform& target, Vector3 eulerDegrees, float duration) {
    return Wrap(Make(TweenChannel::Rotation, &target, duration,
                     [eulerDegrees](TweenState& s) { s.qTo = Quaternion::Euler(eulerDegrees); }));
}

Tween Tween::LocalMoveX(Transform& target, float to, float duration, bool snapping) {
    return Wrap(MakeMove(TweenChannel::LocalX, target, to, duration, snapping));
}

Tween Tween::LocalMoveY(Transform& target, float to, float duration, bool snapping) {
    return Wrap(MakeMove(TweenChannel::LocalY, target, to, duration, snapping));
}

Tween Tween::MoveX(Transform& target, float to, float duration, bool snapping) {
    return Wrap(MakeMove(TweenChannel::WorldX, target, to, duration, snapping));
}

Tween Tween::MoveY(Transform& target, float to, float duration, bool snapping) {
    return Wrap(MakeMove(TweenChannel::WorldY, target, to, duration, snapping));
}

Tween Tween::To(Component& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                float duration) {
    // Capturing by reference works because Make calls the lambda before it returns, and it lets
    // both functions be moved into the state. The getter itself first runs in Begin.
    return Wrap(Make(TweenChannel::Custom, &target, duration, [&getter, &setter, to](TweenState& s) {
        s.getter = std::move(getter);
        s.setter = std::move(setter);
        s.to.x = to;
    }));
}

TweenSequence Tween::Sequence() {
    TweenRuntime& rt = TweenRuntime::Get();
    const std::uint32_t slot = rt.Create(TweenChannel::Sequence, nullptr, 0);
    TweenState* s = rt.At(slot);
    if (!s) return {};
    return TweenSequence(slot, s->generation);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenState* s = TweenRuntime::Get().Find(slot, generation)) s->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, TweenLoop type) {
    if (TweenState* s = TweenRuntime::Get().Find(slot, generation)) {
        // A count of 0 is stored as it is and played as one round, because Advance raises it to 1.
        s->loops = loops < 0 ? kEndless : loops;
        const int t = static_cast<int>(type);
        s->loopType = t >= 0 && t <= static_cast<int>(TweenLoop::Incremental) ? type : TweenLoop::Restart;
    }
    return *this;
}

Tween& Tween::SetLink(const Object& owner) {
    if (TweenState* s = TweenRuntime::Get().Find(slot, generation)) {
        s->link = Ref<Object>(const_cast<Object*>(&owner));
        s->hasLink = true;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenState* s = TweenRuntime::Get().Find(slot, generation)) s->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // TweenRuntime::Kill takes a bare slot, so the generation is checked here; otherwise an old
    // handle could stop a newer tween that reuses the slot.
    if (TweenRuntime::Get().Find(slot, generation)) TweenRuntime::Get().Kill(slot, complete);
}

bool Tween::IsActive() const { return TweenRuntime::Get().Find(slot, generation) != nullptr; }

int Tween::KillAll(const Object& target) { return TweenRuntime::Get().KillAll(target); }

int Tween::ActiveCount() { return TweenRuntime::Get().ActiveCount(); }

// ---- sequences ----

TweenSequence& TweenSequence::Append(Tween step) {
    TweenRuntime& rt = TweenRuntime::Get();
    TweenState* seq = rt.Find(slot, generation);
    if (!seq) return *this;
    TweenState* st = rt.Find(step.slot, step.generation);
    // A step with a parent would be advanced by two sequences, and a sequence holding itself would
    // recurse without end. A sequence can be a step too, since slicing it to Tween keeps its slot
    // and generation.
    if (!st || st->started || st->parent != 0 || step.slot == slot) {
        Log::Warning("TweenSequence.Append: the step is not a fresh tween; nothing appended");
        return *this;
    }
    // From here on Update skips the step; without the parent it would move twice a frame, once on
    // its own and once through the sequence.
    st->parent = slot;
    seq->steps.push_back(step.slot);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    TweenRuntime& rt = TweenRuntime::Get();
    // Checked before Create, since Append would refuse an inactive sequence and leave the new
    // interval running alone.
    if (!rt.Find(slot, generation)) return *this;
    return Append(Wrap(rt.Create(TweenChannel::Interval, nullptr, seconds)));
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    TweenRuntime& rt = TweenRuntime::Get();
    if (!rt.Find(slot, generation)) return *this;
    // An interval of length 0 finishes without using any time, so AdvanceSequence runs its
    // callback in the same update in which the step before it ended.
    const std::uint32_t s = rt.Create(TweenChannel::Interval, nullptr, 0);
    if (TweenState* st = rt.At(s)) st->onComplete = std::move(callback);
    return Append(Wrap(s));
}

}  // namespace engine
