#pragma once
// Frame routines: C++20 coroutines owned by a component.
//
//   engine::Routine Blink(float s) {
//       co_await engine::WaitSeconds{s};
//       ...
//   }
//   RoutineHandle h = StartRoutine(Blink(0.5f));
//
// Rules:
// - StartRoutine runs the routine synchronously up to its first suspension (nested starts too).
// - Every wait yields at least to the next frame's resume point, also a wait of <= 0 seconds,
//   except EndOfFrame (this frame's end, when awaited before it) and NextFixedStep (the next
//   fixed step, possibly in this frame) and awaiting a routine that has already finished
//   (continues at once).
// - Resumption points in the frame (see Engine.h): NextFixedStep after each fixed step;
//   NextFrame, WaitSeconds, WaitRealtime, WaitUntil and awaiting another routine in the
//   routine phase after Update; EndOfFrame after the drawing pass. Routines resumed in the same
//   phase run in start order.
// - WaitSeconds counts scaled game time (it stands still at time scale 0); WaitRealtime counts
//   real time. Both resume on the first frame whose clock is within 1e-6 s of the target, so a
//   fixed step that divides the duration exactly resumes on the exact frame.
// - A routine dies when its owner is destroyed or its object deactivated (not when only the
//   component is disabled). Stopping a routine that is executing lets it run to its next
//   suspension; it is then dropped. Routines started after a stop are unaffected.
// - Awaiting another routine (co_await handle, or co_await SomeRoutine() which starts it on the
//   same owner) continues at once when that one finishes, or at the next routine phase when it
//   was stopped.
// - An exception escaping a routine ends it and is logged; it never propagates.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;

struct WaitSeconds {
    float seconds = 0;
};
struct WaitRealtime {
    float seconds = 0;
};
struct NextFrame {};
struct EndOfFrame {};
struct NextFixedStep {};
struct WaitUntil {
    std::function<bool()> condition;
};

// A started routine, by id. Empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id_) : id(id_) {}
    std::uint64_t Id() const { return id; }
    explicit operator bool() const { return id != 0; }
    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }

private:
    std::uint64_t id = 0;
};

class [[nodiscard]] Routine {
public:
    enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, Realtime, Until, EndOfFrame, FixedStep, Routine };

    struct promise_type {
        // Scheduler bookkeeping; read by RoutineScheduler only.
        std::uint64_t id = 0;
        Component* owner = nullptr;
        WaitKind waitKind = WaitKind::None;
        bool running = false;
        bool stopRequested = false;
        bool failed = false;
        std::int64_t waitFrame = 0;
        std::uint64_t waitEpoch = 0;
        double waitUntil = 0;
        std::uint64_t awaitedId = 0;
        std::function<bool()> condition;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failed = true; }

        struct Suspend {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(NextFrame);
        Suspend await_transform(EndOfFrame);
        Suspend await_transform(NextFixedStep);
        Suspend await_transform(WaitSeconds wait);
        Suspend await_transform(WaitRealtime wait);
        Suspend await_transform(WaitUntil wait);
        // Continues at once when the awaited routine is not running.
        Suspend await_transform(RoutineHandle other);
        // Starts the routine on the same owner and waits for it to finish.
        Suspend await_transform(Routine&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine never started is discarded without running.
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }
    // Hands the coroutine to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

}  // namespace engine
