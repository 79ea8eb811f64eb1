/*
 * Runs coroutines in step with the frame. A co_await goes through await_transform, which records
 * in the promise what the routine waits for; the scheduler's passes later pick the entries that
 * are due and resume them. Entries are appended with growing ids, so the list stays sorted for
 * binary search and runs in start order. A finished routine leaves a null entry, a hole, so
 * indexes stay valid during a pass until Compact removes it.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

// ---- Routine ----

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool RoutineHandle::IsRunning() const {
    World* w = World::TryGet();
    // Looks the id up instead of holding a pointer, so a handle may outlive its routine.
    return w && id != 0 && w->routines.IsRunning(id);
}

// ---- awaitables ----

namespace {
RoutineScheduler* Scheduler() {
    World* w = World::TryGet();
    return w ? &w->routines : nullptr;
}
}  // namespace

using Promise = Routine::promise_type;

Promise::Suspend Promise::await_transform(NextFrame) {
    if (auto* s = Scheduler()) s->NoteSuspend(*this, WaitKind::NextFrame);
    return {};
}

Promise::Suspend Promise::await_transform(EndOfFrame) {
    if (auto* s = Scheduler()) s->NoteSuspend(*this, WaitKind::EndOfFrame);
    return {};
}

Promise::Suspend Promise::await_transform(NextFixedStep) {
    if (auto* s = Scheduler()) s->NoteSuspend(*this, WaitKind::FixedStep);
    return {};
}

Promise::Suspend Promise::await_transform(WaitSeconds wait) {
    if (auto* s = Scheduler()) {
        // The base is the clock of the current phase. At time 2.0 a wait of 0.5 gives waitUntil
        // 2.5; zero or negative seconds add nothing, which leaves the next frame as the earliest
        // resume.
        waitUntil = World::Get().clock.inFixedStep ? World::Get().clock.fixedTime : World::Get().clock.time;
        if (wait.seconds > 0) waitUntil += wait.seconds;
        s->NoteSuspend(*this, WaitKind::Seconds);
    }
    return {};
}

Promise::Suspend Promise::await_transform(WaitRealtime wait) {
    if (auto* s = Scheduler()) {
        waitUntil = World::Get().clock.realtime;
        if (wait.seconds > 0) waitUntil += wait.seconds;
        s->NoteSuspend(*this, WaitKind::Realtime);
    }
    return {};
}

Promise::Suspend Promise::await_transform(WaitUntil wait) {
    if (auto* s = Scheduler()) {
        condition = std::move(wait.condition);
        s->NoteSuspend(*this, WaitKind::Until);
    }
    return {};
}

Promise::Suspend Promise::await_transform(RoutineHandle other) {
    auto* s = Scheduler();
    // Ready means the coroutine goes on without suspending. A routine awaiting itself would
    // otherwise wait for its own end.
    if (!s || !other || other.Id() == id || !s->IsRunning(other.Id())) return {true};
    awaitedId = other.Id();
    s->NoteSuspend(*this, WaitKind::Routine);
    return {};
}

Promise::Suspend Promise::await_transform(Routine&& child) {
    if (!owner) return {true};
    // The child runs here up to its first suspension. If it finishes in that time, its handle is
    // no longer running and the parent continues at once.
    RoutineHandle h = owner->StartRoutine(std::move(child));
    return await_transform(h);
}

// ---- scheduler ----

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    // From here on the scheduler owns the frame and must destroy it. The routine has to be valid,
    // since its promise is used straight away.
    Routine::Handle h = routine.Release();
    Promise& p = h.promise();
    p.id = nextId++;
    p.owner = &owner;
    owner.routineCount++;
    // Copied because p may dangle after Resume.
    const std::uint64_t id = p.id;
    entries.push_back({id, &p});
    Resume(&p);  // may finish and free the frame
    return RoutineHandle(id);
}

Promise* RoutineScheduler::Find(std::uint64_t id) const {
    auto it =
        std::lower_bound(entries.begin(), entries.end(), id, [](const Entry& e, std::uint64_t v) { return e.id < v; });
    // A hole still has its id but a null promise, so a finished routine reads the same as an
    // unknown id.
    return it != entries.end() && it->id == id ? it->promise : nullptr;
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const { return Find(id) != nullptr; }

void RoutineScheduler::NoteSuspend(Promise& p, Routine::WaitKind kind) {
    World& w = World::Get();
    p.waitKind = kind;
    // Frame and epoch mark when the wait began, so that a pass can tell older waits from those
    // made while it runs.
    p.waitFrame = w.clock.frame;
    p.waitEpoch = epoch;
    if (kind == Routine::WaitKind::Routine) ++awaitingOthers;
}

void RoutineScheduler::Resume(Promise* p) {
    // awaitingOthers counts the routines suspended on another one; Finish uses it to skip its scan
    // when there are none.
    if (p->waitKind == Routine::WaitKind::Routine) --awaitingOthers;
    if (p->waitKind == Routine::WaitKind::Until) p->condition = nullptr;
    p->waitKind = Routine::WaitKind::None;
    // While this is set, StopPromise only flags the routine, as destroying a frame that is
    // executing is undefined.
    p->running = true;
    Routine::Handle h = Routine::Handle::from_promise(*p);
    h.resume();
    p->running = false;
    if (p->failed) KernelError("A routine ended with an exception", p->owner);
    // A stop requested during the run takes effect here, at the suspension just reached. Stopped
    // and failed routines count as not completed.
    if (h.done() || p->stopRequested || p->failed) Finish(p, h.done() && !p->stopRequested && !p->failed);
}

void RoutineScheduler::Finish(Promise* p, bool completed) {
    const std::uint64_t id = p->id;
    auto it =
        std::lower_bound(entries.begin(), entries.end(), id, [](const Entry& e, std::uint64_t v) { return e.id < v; });
    if (it == entries.end() || it->id != id || !it->promise) return;
    // Cleared before the frame is destroyed, so destructors of its locals that stop this id find
    // nothing to finish twice.
    it->promise = nullptr;
    ++holes;
    if (p->waitKind == Routine::WaitKind::Routine) --awaitingOthers;
    if (p->owner) p->owner->routineCount--;
    Routine::Handle::from_promise(*p).destroy();
    // Routines awaiting this one continue straight away when it completed; after a stop they
    // continue at the next routine phase.
    if (!completed || awaitingOthers == 0) return;
    // Resumed routines may start others and grow the list, so it is read by index and its size is
    // taken anew each time.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Promise* q = entries[i].promise;
        if (q && !q->running && q->waitKind == Routine::WaitKind::Routine && q->awaitedId == id) Resume(q);
    }
}

void RoutineScheduler::StopPromise(Promise* p) {
    if (p->running) {
        p->stopRequested = true;
    } else {
        Finish(p, false);
    }
}

void RoutineScheduler::Stop(std::uint64_t id) {
    if (Promise* p = Find(id)) StopPromise(p);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Promise* p = entries[i].promise;
        if (p && p->owner == owner && !p->stopRequested) StopPromise(p);
    }
}

void RoutineScheduler::RunFrameWaits(std::int64_t frame, double gameTime, double realTime) {
    using K = Routine::WaitKind;
    // Routines started during the pass lie beyond n and wait for a later one.
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Promise* p = entries[i].promise;
        if (!p || p->running) continue;
        bool due = false;
        switch (p->waitKind) {
            // A wait made in frame 10 is due from frame 11 on, even if this pass has yet to run in
            // frame 10.
            case K::NextFrame: due = frame > p->waitFrame; break;
            case K::Seconds: due = frame > p->waitFrame && gameTime + kTimeTolerance >= p->waitUntil; break;
            case K::Realtime: due = frame > p->waitFrame && realTime + kTimeTolerance >= p->waitUntil; break;
            case K::Until:
                if (frame > p->waitFrame) {
                    // An empty condition counts as met; calling an empty std::function would
                    // throw.
                    if (!p->condition) {
                        due = true;
                        break;
                    }
                    // Marked running so that a stop from inside the condition only flags it.
                    p->running = true;
                    due = p->condition();
                    p->running = false;
                    if (p->stopRequested) {
                        Finish(p, false);
                        continue;
                    }
                }
                break;
            // Catches waits whose target was stopped or failed, since Finish resumes waiters only
            // after a completion.
            case K::Routine: due = !IsRunning(p->awaitedId); break;
            default: break;
        }
        // The condition may have run code that changed the list, so the entry is read again before
        // resuming.
        if (due && entries[i].promise == p) Resume(p);
    }
}

void RoutineScheduler::RunEpochPass(Routine::WaitKind kind) {
    // If epoch is 4, waits stamped 4 or less resume in pass 5. A routine that waits again during
    // the pass is stamped 5 and is left for the next one, so it cannot loop within one pass.
    const std::uint64_t passEpoch = ++epoch;
    const std::size_t n = entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Promise* p = entries[i].promise;
        if (p && !p->running && p->waitKind == kind && p->waitEpoch < passEpoch) Resume(p);
    }
}

void RoutineScheduler::Compact() {
    if (holes == 0) return;
    // Keeps the id order that the binary search needs. Indexes shift, so this must not run inside
    // a pass.
    std::erase_if(entries, [](const Entry& e) { return e.promise == nullptr; });
    holes = 0;
}

void RoutineScheduler::DestroyAll() {
    // Frames are destroyed without resuming; their locals' destructors may start or stop
    // routines, so keep going until none is left.
    for (int round = 0; round < 8 && entries.size() > holes; ++round) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Promise* p = entries[i].promise;
            if (!p) continue;
            // Cleared first, so a destructor that stops this routine does not destroy the frame
            // again.
            entries[i].promise = nullptr;
            ++holes;
            if (p->owner) p->owner->routineCount--;
            Routine::Handle::from_promise(*p).destroy();
        }
    }
    entries.clear();
    holes = 0;
    // The loop above does not lower this count for each routine, so it is reset as a whole.
    awaitingOthers = 0;
}

std::size_t RoutineScheduler::LiveCount() const { return entries.size() - holes; }

}  // namespace engine
