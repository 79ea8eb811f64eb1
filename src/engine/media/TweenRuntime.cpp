/*
 * Runs the tweens: once a frame Update walks the creation-order list and gives each live top-level
 * state the frame's time through Advance, which reads start values once (Begin), writes eased
 * values (Apply) and starts further rounds. Sequences hand the same time budget down to their
 * steps by recursion. The outcome comes back to Update, which finishes or kills the state. Killing
 * only marks a state dead and bumps its generation; its slot is not reused until Compact runs
 * after the walk.
 */
#include "engine/media/TweenRuntime.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/media/EngineHooks.h"
#include "engine/media/RectTransform.h"

namespace engine::detail {

namespace {

// Sums of a fixed frame step reach a duration within this much (float deltas add up in double).
constexpr double kTolerance = 1e-6;

float Snap(float v, bool snapping) { return snapping ? std::round(v) : v; }

// At e = 1 the end value is returned as is, since the sum can miss it by a rounding error. Values
// above 1 go past the end: from 0 to 10 with e = 1.1 gives 11.
float Mix(float from, float to, float e) { return e == 1.0f ? to : from + (to - from) * e; }

// The object a handle points at, or one of its components' object, is `target`.
bool Touches(const Object* o, const Object& target) {
    if (!o) return false;
    if (o == &target) return true;
    if (const auto* c = dynamic_cast<const Component*>(o)) return &c->gameObject() == &target;
    return false;
}

}  // namespace

TweenRuntime& TweenRuntime::Get() {
    // Never destroyed: reset hooks may run during static destruction.
    static TweenRuntime* runtime = [] {
        auto* r = new TweenRuntime();
        Engine::AddResetHook([r] {
            ForgetCurrentEngine(r->installed);
            r->Reset();
        });
        return r;
    }();
    return *runtime;
}

bool TweenRuntime::EnsureInstalled() {
    return InstallOnCurrentEngine(
        installed, [](Engine& e) { e.AddHook(FramePhase::Tweens, [] { Get().Update(Time::deltaTime()); }); });
}

void TweenRuntime::Reset() {
    // Drop every state without calling anything it holds.
    std::vector<std::unique_ptr<TweenState>> old = std::move(slots);
    slots = MakeSlots();
    freeSlots.clear();
    order.clear();
    anyDead = false;
}

std::uint32_t TweenRuntime::Create(TweenChannel channel, Component* target, float duration) {
    if (!EnsureInstalled()) return 0;
    std::uint32_t slot = 0;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.push_back(std::make_unique<TweenState>());
    }
    TweenState& s = *slots[slot];
    // The generation outlives the reset of the state. Slot 5 killed at generation 1 comes back
    // with 2, so a handle (5, 1) does not match the new tween.
    const std::uint32_t generation = s.generation;
    s = TweenState();
    s.generation = generation;
    s.live = true;
    s.channel = channel;
    s.hasTarget = target != nullptr;
    s.target = Ref<Component>(target);
    s.duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    order.push_back(slot);
    return slot;
}

TweenState* TweenRuntime::At(std::uint32_t slot) {
    if (slot == 0 || slot >= slots.size()) return nullptr;
    return slots[slot].get();
}

TweenState* TweenRuntime::Find(std::uint32_t slot, std::uint32_t generation) {
    TweenState* s = At(slot);
    return s && s->live && s->generation == generation ? s : nullptr;
}

bool TweenRuntime::Alive(const TweenState& s) const {
    // An unset Ref and one whose object is gone both read as empty; the flag tells them apart.
    if (s.hasTarget && !s.target) return false;
    if (s.hasLink && !s.link) return false;
    return true;
}

void TweenRuntime::KillTree(TweenState& s) {
    if (!s.live) return;
    s.live = false;
    ++s.generation;
    anyDead = true;
    for (std::uint32_t step : s.steps) {
        if (TweenState* st = At(step)) KillTree(*st);
    }
}

void TweenRuntime::Finish(TweenState& s) {
    // Moved to a local so it can run after the state is dead; s is not used once it has been
    // called.
    std::function<void()> callback = std::move(s.onComplete);
    KillTree(s);
    if (callback) callback();
}

void TweenRuntime::Kill(std::uint32_t slot, bool complete) {
    TweenState* s = At(slot);
    if (!s || !s->live) return;
    if (complete && s->loops >= 0 && s->parent == 0) {
        // With unlimited time a plain tween passes through its remaining rounds in one call. Three
        // yoyo rounds finish at the end value, two at the start value.
        double dt = std::numeric_limits<double>::infinity();
        switch (Advance(*s, dt)) {
            case Outcome::Finished:
                if (s->live) Finish(*s);
                return;
            case Outcome::Died:
            case Outcome::Running: break;
        }
    }
    KillTree(*s);
}

int TweenRuntime::KillAll(const Object& target) {
    int count = 0;
    for (std::uint32_t slot : order) {
        TweenState* s = At(slot);
        if (!s || !s->live) continue;
        if (Touches(s->target.Get(), target) || Touches(s->link.Get(), target)) {
            KillTree(*s);
            ++count;
        }
    }
    return count;
}

int TweenRuntime::ActiveCount() const {
    int count = 0;
    for (const auto& s : slots) {
        if (s && s->live) ++count;
    }
    return count;
}

void TweenRuntime::Begin(TweenState& s) {
    // Not cleared by Rewind, so a replayed sequence step keeps the start values it holds. It also
    // makes Append refuse a tween that has run.
    s.started = true;
    s.lastEased = 0;
    auto* t = dynamic_cast<Transform*>(s.target.Get());
    switch (s.channel) {
        case TweenChannel::ScaleX:
            if (t) s.from.x = t->localScale().x;
            break;
        case TweenChannel::ScaleY:
            if (t) s.from.x = t->localScale().y;
            break;
        case TweenChannel::ScaleAll:
            if (t) s.from = t->localScale();
            break;
        case TweenChannel::Size:
            if (auto* rt = dynamic_cast<RectTransform*>(s.target.Get())) s.from = Vector3(rt->size());
            break;
        case TweenChannel::LocalRotation:
            if (t) s.qFrom = t->localRotation();
            break;
        case TweenChannel::Rotation:
            if (t) s.qFrom = t->rotation();
            break;
        case TweenChannel::LocalX:
            if (t) s.from.x = t->localPosition().x;
            break;
        case TweenChannel::LocalY:
            if (t) s.from.x = t->localPosition().y;
            break;
        case TweenChannel::WorldX:
            if (t) s.from.x = t->position().x;
            break;
        case TweenChannel::WorldY:
            if (t) s.from.x = t->position().y;
            break;
        case TweenChannel::Custom:
            if (s.getter) s.from.x = s.getter();
            break;
        case TweenChannel::LocalTurnBy:
        case TweenChannel::Interval:
        case TweenChannel::Sequence: break;
    }
}

void TweenRuntime::Apply(TweenState& s, double progress) {
    const float p = static_cast<float>(std::clamp(progress, 0.0, 1.0));
    // A backward round reads the curve from its far end, so the way back mirrors the way out: at p
    // = 0.25 it takes the value for 0.75.
    const float e = TweenEase::Evaluate(s.ease, s.backward ? 1 - p : p);
    Component* c = s.target.Get();
    auto* t = dynamic_cast<Transform*>(c);
    switch (s.channel) {
        case TweenChannel::ScaleX:
            if (t) {
                // The present scale is read again so that only x changes and a ScaleY tween on the
                // same target keeps its effect.
                Vector3 v = t->localScale();
                v.x = Mix(s.from.x, s.to.x, e);
                t->SetLocalScale(v);
            }
            break;
        case TweenChannel::ScaleY:
            if (t) {
                Vector3 v = t->localScale();
                v.y = Mix(s.from.x, s.to.x, e);
                t->SetLocalScale(v);
            }
            break;
        case TweenChannel::ScaleAll:
            if (t) t->SetLocalScale({Mix(s.from.x, s.to.x, e), Mix(s.from.y, s.to.y, e), Mix(s.from.z, s.to.z, e)});
            break;
        case TweenChannel::Size:
            if (auto* rt = dynamic_cast<RectTransform*>(c)) {
                rt->SetSize({Snap(Mix(s.from.x, s.to.x, e), s.snapping), Snap(Mix(s.from.y, s.to.y, e), s.snapping)});
            }
            break;
        case TweenChannel::LocalTurnBy:
            if (t) {
                // Only the share gained since the last call is turned: for 90 degrees with e going
                // from 0.25 to 0.5 that is 22.5. When e falls, as on the way back of a yoyo, the
                // delta is negative.
                const float delta = s.to.x * (e - s.lastEased);
                s.lastEased = e;
                if (delta != 0) t->SetLocalRotation(t->localRotation() * Quaternion::Euler(0, 0, delta));
            }
            break;
        case TweenChannel::LocalRotation:
            if (t) t->SetLocalRotation(e == 1.0f ? s.qTo : Quaternion::SlerpUnclamped(s.qFrom, s.qTo, e));
            break;
        case TweenChannel::Rotation:
            if (t) t->SetRotation(e == 1.0f ? s.qTo : Quaternion::SlerpUnclamped(s.qFrom, s.qTo, e));
            break;
        case TweenChannel::LocalX:
        case TweenChannel::LocalY:
            if (t) {
                Vector3 v = t->localPosition();
                (s.channel == TweenChannel::LocalX ? v.x : v.y) = Snap(Mix(s.from.x, s.to.x, e), s.snapping);
                t->SetLocalPosition(v);
            }
            break;
        case TweenChannel::WorldX:
        case TweenChannel::WorldY:
            if (t) {
                Vector3 v = t->position();
                (s.channel == TweenChannel::WorldX ? v.x : v.y) = Snap(Mix(s.from.x, s.to.x, e), s.snapping);
                t->SetPosition(v);
            }
            break;
        case TweenChannel::Custom:
            if (s.setter) s.setter(Snap(Mix(s.from.x, s.to.x, e), s.snapping));
            break;
        case TweenChannel::Interval:
        case TweenChannel::Sequence: break;
    }
}

void TweenRuntime::NextRound(TweenState& s) {
    s.elapsed = 0;
    switch (s.loopType) {
        // lastEased is kept, because the way back must undo the share already turned.
        case TweenLoop::Yoyo: s.backward = !s.backward; break;
        case TweenLoop::Incremental:
            if (s.channel == TweenChannel::LocalRotation || s.channel == TweenChannel::Rotation) {
                // The turn that led from qFrom to qTo, applied once more: 0 to 90 degrees is
                // followed by 90 to 180.
                const Quaternion step = s.qTo * Quaternion::Inverse(s.qFrom);
                s.qFrom = s.qTo;
                s.qTo = step * s.qTo;
            } else if (s.channel != TweenChannel::LocalTurnBy) {
                // The same change again: 2 to 5 is followed by 5 to 8. A relative turn is left out
                // because its to.x already is a change.
                const Vector3 diff = s.to - s.from;
                s.from = s.to;
                s.to = s.to + diff;
            }
            s.lastEased = 0;
            break;
        // Without the reset a relative turn would see e fall from 1 to 0 at the next Apply and
        // turn the target back.
        case TweenLoop::Restart: s.lastEased = 0; break;
    }
}

void TweenRuntime::Rewind(TweenState& s) {
    s.elapsed = 0;
    s.loopsDone = 0;
    s.backward = false;
    s.lastEased = 0;
    s.currentStep = 0;
    for (std::uint32_t step : s.steps) {
        if (TweenState* st = At(step)) Rewind(*st);
    }
}

// dt is a budget: the call takes what it uses and leaves the rest for a sequence to pass on. Died
// only reports; the caller does the killing.
TweenRuntime::Outcome TweenRuntime::Advance(TweenState& s, double& dt) {
    if (!s.live || !Alive(s)) return Outcome::Died;
    if (s.channel == TweenChannel::Sequence) return AdvanceSequence(s, dt);
    if (!s.started) Begin(s);
    const int rounds = s.loops < 0 ? -1 : std::max(1, s.loops);
    for (;;) {
        const double remaining = s.duration - s.elapsed;
        if (s.duration > 0 && dt < remaining - kTolerance) {
            s.elapsed += dt;
            dt = 0;
            Apply(s, s.elapsed / s.duration);
            return Outcome::Running;
        }
        // With duration 0.3, elapsed 0.25 and dt 0.1, the round takes 0.05 and leaves 0.05. The
        // outer max covers a dt that falls short of the end by no more than the tolerance.
        dt = std::max(0.0, dt - std::max(0.0, remaining));
        s.elapsed = s.duration;
        // Each round is brought to its end even when a frame spans several; a relative turn would
        // otherwise lose the share still due.
        Apply(s, 1.0);
        ++s.loopsDone;
        // An endless tween of no length would never give the frame back.
        if ((rounds >= 0 && s.loopsDone >= rounds) || s.duration <= 0) return Outcome::Finished;
        NextRound(s);
        if (dt <= kTolerance) {
            dt = 0;
            Apply(s, 0.0);
            return Outcome::Running;
        }
    }
}

TweenRuntime::Outcome TweenRuntime::AdvanceSequence(TweenState& s, double& dt) {
    s.started = true;
    const int rounds = s.loops < 0 ? -1 : std::max(1, s.loops);
    for (;;) {
        // Lets the end of the round tell whether any time was used. With dt 0.5 and a looping
        // sequence 0.2 long, two rounds pass and the third takes the last 0.1.
        const double before = dt;
        while (s.currentStep < s.steps.size()) {
            TweenState* step = At(s.steps[s.currentStep]);
            if (!step || !step->live) return Outcome::Died;
            const Outcome o = Advance(*step, dt);
            // Running or Died ends the update for the whole sequence. A finished step stays live,
            // since a later round may play it again.
            if (o != Outcome::Finished) return o;
            if (step->onComplete) {
                // Copied: a looping sequence calls it again next round.
                std::function<void()> callback = step->onComplete;
                callback();
                // The callback may have killed this sequence, and with it the steps still to come.
                if (!s.live) return Outcome::Died;
            }
            ++s.currentStep;
        }
        ++s.loopsDone;
        if (rounds >= 0 && s.loopsDone >= rounds) return Outcome::Finished;
        // Rewind clears the sequence's own count as well, so it is put back; without this a
        // sequence of 3 rounds would not reach its end.
        const int done = s.loopsDone;
        Rewind(s);
        s.loopsDone = done;
        // A round that took no time ends the update (no endless spinning).
        if (dt <= kTolerance || dt == before) return Outcome::Running;
    }
}

void TweenRuntime::Update(double dt) {
    // The negated test also catches NaN, which a plain dt < 0 would let through.
    if (!(dt >= 0)) dt = 0;
    const std::size_t count = order.size();  // tweens made by callbacks start next frame
    for (std::size_t i = 0; i < count; ++i) {
        TweenState* s = At(order[i]);
        if (!s || !s->live || s->parent != 0) continue;
        double left = dt;
        switch (Advance(*s, left)) {
            case Outcome::Running: break;
            case Outcome::Finished:
                if (s->live) Finish(*s);
                break;
            case Outcome::Died: KillTree(*s); break;
        }
    }
    Compact();
}

void TweenRuntime::Compact() {
    if (!anyDead) return;
    anyDead = false;
    // Dead slots leave the list and become free together; clearing the state also releases its
    // callbacks and what they captured.
    std::erase_if(order, [this](std::uint32_t slot) {
        TweenState* s = At(slot);
        if (!s || s->live) return false;
        const std::uint32_t generation = s->generation;
        *s = TweenState();
        s->generation = generation;
        freeSlots.push_back(slot);
        return true;
    });
}

}  // namespace engine::detail
