#pragma once
// The Engine owns the world of one run: objects, scenes, resources, routines, delayed calls,
// clocks and the per-run registry data. Tests create `Engine eng;`, work, and let it go; every
// static piece of state elsewhere registers a reset with AddResetHook, run whenever an Engine
// is created or destroyed, so each test starts from a clean world.
//
// THE frame. Step(dt) runs, in this order:
//   1  Input         backend hook: sample devices (state fixed for the whole frame)
//   2  UIEvents      hook: pointer events to the UI (before every Update, so a tap taken by a
//                    menu never also reaches the scene)
//   3  FixedStep     0..n fixed steps, each: FixedUpdate, hooks (physics, triggers), routines
//                    waiting NextFixedStep. Driven by scaled time: none at time scale 0.
//   4  Start         Start of components due (then they join the per-frame lists)
//   5  Update        Update
//   6  Routines      routines waiting NextFrame, WaitSeconds, WaitRealtime, WaitUntil or
//                    another routine, in start order
//   7  DelayedCalls  Invoke calls due, in scheduling order
//   8  Tweens        hook
//   9  Media         hook: animation, audio, video, timeline (game time; they follow pause)
//   10 LateUpdate    LateUpdate
//   11 Render        hooks (the backend draws), then OnGUI
//   12 EndOfFrame    routines waiting EndOfFrame
//   13 Destroy       deferred destroys due
//   14 SceneLoading  queued scene loads and unloads, async progress and activation
// then freed objects are released (the safe point), and the game's settings store writes its
// held changes when they are due (SettingsStore::FlushGameIfDue).
// Kernel phases run their own work first and then their hooks, except Render (hooks, then
// OnGUI) and FixedStep (hooks between FixedUpdate and the fixed-step routines).
//
// Decided (one order for every backend):
// - UI events are dispatched at one point, before every Start and Update (phase 2).
// - Audio, video, timeline and animation advance at phase 9: after the frame's Update (the
//   state owner's frame), its routines and delayed calls, before LateUpdate; they run on game
//   time, so they follow the pause (time scale 0).
// - Fixed steps follow scaled time (none while paused); see Time.h.
// - Freed memory is released only after phase 14, so raw pointers taken during a frame stay
//   dereferenceable (though possibly dead) until the frame ends.

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class World;

enum class FramePhase : std::uint8_t {
    Input,
    UIEvents,
    FixedStep,
    Start,
    Update,
    Routines,
    DelayedCalls,
    Tweens,
    Media,
    LateUpdate,
    Render,
    EndOfFrame,
    Destroy,
    SceneLoading,
    Count
};

// A subsystem that plugs into one or more phases (UI, tweening, audio, backends).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void RunPhase(FramePhase phase) = 0;
};

class Engine {
public:
    using HookId = std::uint64_t;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The Engine of the run. Calling it with none alive is a programming error (aborts with a
    // message); TryCurrent returns null instead.
    static Engine& Current();
    static Engine* TryCurrent();

    // One frame of `dt` real seconds (negative or NaN reads as 0). Not re-entrant: a Step from
    // inside a Step is refused (logged).
    void Step(float dt);
    std::int64_t frameCount() const;

    // Hooks are called in the order added; adding or removing during a phase takes effect on
    // the next run of that phase.
    HookId AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(HookId id);
    // The system must outlive its registration (RemoveSystem before it dies).
    HookId AddSystem(FramePhase phase, FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // Run on every Engine creation and destruction (process-wide list).
    static HookId AddResetHook(std::function<void()> hook);
    static void RemoveResetHook(HookId id);

    // Headless quit: the run ends after the current frame (the driver checks the flag).
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // Internal: the kernel's state.
    World& world() { return *worldPtr; }

private:
    std::unique_ptr<World> worldPtr;
    Engine* previous = nullptr;
    bool quitRequested = false;
};

}  // namespace engine
