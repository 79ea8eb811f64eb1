#pragma once
// Internal to the tweening layer: the per-Engine tween table behind Tween and TweenSequence,
// and its frame hook at the kernel's Tweens phase. Reset whenever an Engine is created or
// destroyed (pending callbacks are dropped, never called).
//
// Storage: one heap state per slot, so a state stays put while callbacks create tweens; dead
// slots are recycled only after the update that killed them. A handle is (slot, generation);
// killing bumps the generation, so old handles read inactive at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/media/Tween.h"

namespace engine {

class Engine;

namespace detail {

enum class TweenChannel : std::uint8_t {
    ScaleX,
    ScaleY,
    ScaleAll,
    Size,
    LocalTurnBy,
    LocalRotation,
    Rotation,
    LocalX,
    LocalY,
    WorldX,
    WorldY,
    Custom,
    Interval,  // a pause, or with duration 0 a callback step
    Sequence,
};

struct TweenState {
    std::uint32_t generation = 1;
    bool live = false;
    bool started = false;   // start values read (first update done)
    bool backward = false;  // this yoyo round runs from the end to the start
    bool hasTarget = false;
    bool hasLink = false;
    bool snapping = false;
    TweenChannel channel = TweenChannel::Interval;
    Ref<Component> target;
    Ref<Object> link;
    float duration = 0;
    double elapsed = 0;  // within the current round
    int loops = 1;       // negative: endless
    int loopsDone = 0;
    TweenLoop loopType = TweenLoop::Restart;
    Ease ease = Ease::Default;
    Vector3 from;
    Vector3 to;
    Quaternion qFrom;
    Quaternion qTo;
    float lastEased = 0;  // relative turns: the share already applied
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
    std::vector<std::uint32_t> steps;  // sequences
    std::size_t currentStep = 0;
    std::uint32_t parent = 0;  // the sequence holding this step, 0 for none
};

class TweenRuntime {
public:
    static TweenRuntime& Get();

    // A fresh state in a free slot (installing the frame hook first); 0 without an Engine.
    std::uint32_t Create(TweenChannel channel, Component* target, float duration);
    TweenState* Find(std::uint32_t slot, std::uint32_t generation);
    TweenState* At(std::uint32_t slot);

    void Kill(std::uint32_t slot, bool complete);
    int KillAll(const Object& target);
    int ActiveCount() const;

    // One tween update by `dt` seconds (the Tweens phase calls it with the scaled delta).
    void Update(double dt);
    void Reset();

private:
    enum class Outcome { Running, Finished, Died };

    bool EnsureInstalled();
    bool Alive(const TweenState& s) const;
    Outcome Advance(TweenState& s, double& dt);
    Outcome AdvanceSequence(TweenState& s, double& dt);
    void Begin(TweenState& s);
    void Apply(TweenState& s, double progress);
    void NextRound(TweenState& s);
    void Rewind(TweenState& s);
    // Marks the state and its steps dead (no callbacks).
    void KillTree(TweenState& s);
    // A top-level tween that ended: dead first, then its callback.
    void Finish(TweenState& s);
    void Compact();
    static std::vector<std::unique_ptr<TweenState>> MakeSlots() {
        std::vector<std::unique_ptr<TweenState>> v;
        v.push_back(nullptr);
        return v;
    }

    std::vector<std::unique_ptr<TweenState>> slots = MakeSlots();  // slot 0 is "none"
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> order;  // top-level and step slots, creation order
    std::vector<Engine*> installed;
    bool anyDead = false;
};

}  // namespace detail
}  // namespace engine
