// Frame routines and delayed calls.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Kernel_TestSupport.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace kernel_test {
namespace {

using engine::GameObject;
using engine::Object;
using engine::Routine;
using engine::RoutineHandle;
using engine::Time;

// Notes "<tag> <frame>" at every resumption.
Routine Notes(std::string tag, std::function<Routine()> wait) {
    // Written during StartRoutine itself, before any wait. Tests that only care about resumptions
    // empty the trace after starting.
    Trace().push_back(tag + " start");
    // The wait arrives as a function and is called here, so its routine is a child of this one. A
    // lambda's captures live in the lambda and not in its coroutine; since wait is a by-value
    // parameter kept in this routine's frame, they stay valid until the child ends.
    co_await std::move(wait)();
    Trace().push_back(tag + " resumed " + std::to_string(Time::frameCount()));
}

// Gives each test an active object with a Host component to start routines on. The base set-up
// runs before the object is made.
class RoutineTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        owner = Make("Owner");
        host = owner->AddComponent<Host>();
    }
    GameObject* owner = nullptr;
    Host* host = nullptr;
};

TEST_F(RoutineTest, StartRunsSynchronouslyToTheFirstSuspensionIncludingNestedStarts) {
    // The component comes in as a parameter, which is copied into the coroutine's frame; a capture
    // would only be valid as long as the lambda itself.
    auto inner = [](Host* h) -> Routine {
        Trace().push_back("inner runs");
        co_await engine::NextFrame{};
        Trace().push_back("inner resumed");
        (void)h;
    };
    auto outer = [&](Host* h) -> Routine {
        Trace().push_back("outer runs");
        // Calling inner(h) only creates the routine; StartRoutine runs it. It goes as far as its
        // NextFrame and then hands control back to outer, which explains the order checked below.
        h->StartRoutine(inner(h));
        Trace().push_back("outer after nested start");
        co_return;
    };
    RoutineHandle handle = host->StartRoutine(outer(host));
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"outer runs", "inner runs", "outer after nested start"}));
    EXPECT_FALSE(handle.IsRunning());  // finished inside the call
    Step();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"inner resumed"}));
}

TEST_F(RoutineTest, EachWaitResumesOnItsFrame) {
    struct Case {
        const char* what;
        std::function<Routine()> wait;
        std::int64_t frame;
    };
    // Started after frame 1 (game time 0), frames of 50 ms.
    bool flag = false;
    // Shared by the two cases that wait for another routine, one through a handle and one by
    // awaiting it directly. Both must end on the frame the child's 0.1 s are over.
    auto child = []() -> Routine { co_await engine::WaitSeconds{0.1f}; };
    const std::vector<Case> cases = {
        {"next frame", []() -> Routine { co_await engine::NextFrame{}; }, 2},
        {"0 s still yields one frame", []() -> Routine { co_await engine::WaitSeconds{0}; }, 2},
        {"negative s yields one frame", []() -> Routine { co_await engine::WaitSeconds{-1}; }, 2},
        {"0.1 s of game time at 50 ms frames: exact on frame 3",
         []() -> Routine { co_await engine::WaitSeconds{0.1f}; }, 3},
        {"0.1 s of real time", []() -> Routine { co_await engine::WaitRealtime{0.1f}; }, 3},
        {"until a condition holds", [&]() -> Routine { co_await engine::WaitUntil{[&] { return flag; }}; }, 4},
        {"another routine to finish", [&, h = host]() -> Routine { co_await h->StartRoutine(child()); }, 3},
        {"a child routine directly", [&]() -> Routine { co_await child(); }, 3},
        {"end of frame: the same frame once it is reached", []() -> Routine { co_await engine::EndOfFrame{}; }, 2},
        {"next fixed step (one per 50 ms frame at 20 ms steps)", []() -> Routine { co_await engine::NextFixedStep{}; },
         2},
    };
    // Runs frame 1 first, so the waits begin at game time 0. Frame 2 is then at 0.05 s and frame 3
    // at 0.1 s.
    Step(1, 0.05f);
    for (const Case& c : cases) host->StartRoutine(Notes(c.what, c.wait));
    // Drops the "start" entries, which leaves one expected entry per case for the size check at
    // the end.
    TakeTrace();
    for (int f = 2; f <= 4; ++f) {
        // Set before frame 4 runs, so the condition first holds in that frame and not in frame 3.
        if (f == 4) flag = true;
        Step(1, 0.05f);
    }
    const std::vector<std::string> trace = TakeTrace();
    for (const Case& c : cases) {
        const std::string expected = std::string(c.what) + " resumed " + std::to_string(c.frame);
        // Looks entries up by text, because the order of routines that resume in the same frame is
        // not the subject here.
        EXPECT_NE(std::find(trace.begin(), trace.end(), expected), trace.end()) << expected;
    }
    // Catches a routine that resumed twice or left some other entry, which the lookups above would
    // miss.
    EXPECT_EQ(trace.size(), cases.size());
}

// A routine that goes on inside a phase (the routine it awaited finished there) and then waits
// again still yields to the next frame, whatever it waits for; waiting for the end of the frame
// from inside the end-of-frame phase means the next frame's end. The second wait is in the same
// routine: a child routine would be new to the phase and not be looked at anyway.
TEST_F(RoutineTest, AWaitBegunInsideTheRoutinePhaseYieldsToTheNextFrame) {
    enum class Kind { NextFrame, Seconds, Realtime, Until, EndOfFrame };
    struct Case {
        const char* what;
        Kind kind;
    };
    const Case cases[] = {
        {"next frame", Kind::NextFrame},      {"0 s", Kind::Seconds},
        {"0 s of real time", Kind::Realtime}, {"a condition that already holds", Kind::Until},
        {"end of frame", Kind::EndOfFrame},
    };
    // Everything the routine needs after a suspension is passed by value, so it does not depend on
    // the loop that starts it.
    auto waiter = [](std::string tag, RoutineHandle first, Kind kind) -> Routine {
        co_await first;  // goes on in frame 2, in the phase where `first` ends
        switch (kind) {
            case Kind::NextFrame: co_await engine::NextFrame{}; break;
            // The wait is already over when it begins. Without the rule under test, the routine
            // could go on in frame 2 instead of frame 3.
            case Kind::Seconds: co_await engine::WaitSeconds{0}; break;
            case Kind::Realtime: co_await engine::WaitRealtime{0}; break;
            case Kind::Until: co_await engine::WaitUntil{[] { return true; }}; break;
            case Kind::EndOfFrame: co_await engine::EndOfFrame{}; break;
        }
        Trace().push_back(tag + " resumed " + std::to_string(Time::frameCount()));
    };
    Step(1, 0.05f);
    for (const Case& c : cases) {
        // Started first, so it comes before the waiting routine in the routine phase.
        RoutineHandle first = c.kind == Kind::EndOfFrame
                                  ? host->StartRoutine([]() -> Routine { co_await engine::EndOfFrame{}; }())
                                  : host->StartRoutine([]() -> Routine { co_await engine::NextFrame{}; }());
        host->StartRoutine(waiter(c.what, first, c.kind));
    }
    // In frame 2 each first routine ends and its waiter begins the second wait; frame 3 must end
    // that wait. A second wait that yielded no frame would be traced as "resumed 2".
    Step(2, 0.05f);
    const std::vector<std::string> trace = TakeTrace();
    for (const Case& c : cases) {
        const std::string expected = std::string(c.what) + " resumed 3";
        EXPECT_NE(std::find(trace.begin(), trace.end(), expected), trace.end()) << expected;
    }
    EXPECT_EQ(trace.size(), std::size(cases));
}

// Awaiting a routine that is stopped goes on at the next routine phase, not inside the stop;
// one that finishes lets its waiter go on at once.
TEST_F(RoutineTest, AWaiterGoesOnAtOnceWhenItsRoutineFinishesButOnlyLaterWhenItIsStopped) {
    Step();
    // Ten seconds is far beyond the single frame stepped below, so only the stop can release the
    // waiter.
    RoutineHandle stopped = host->StartRoutine([]() -> Routine { co_await engine::WaitSeconds{10}; }());
    host->StartRoutine([stopped]() -> Routine {
        co_await stopped;
        Trace().push_back("waiter on the stopped one goes on");
    }());
    host->StopRoutine(stopped);
    // If the stop resumed the waiter directly, the waiter's entry would come before this one.
    Trace().push_back("stop returned");
    Step();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"stop returned", "waiter on the stopped one goes on"}));
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsRun) {
    // Frame 1 passes first, so that the waits start from a running clock and the frame numbers
    // below can be counted from 2.
    Step();
    Time::SetTimeScale(0);
    // Both waits ask for the same 0.05 s, so only the clock they follow can set them apart.
    host->StartRoutine(Notes("game", []() -> Routine { co_await engine::WaitSeconds{0.05f}; }));
    host->StartRoutine(Notes("real", []() -> Routine { co_await engine::WaitRealtime{0.05f}; }));
    host->Invoke("call", 0.05f, [] { Trace().push_back("invoke"); });
    TakeTrace();
    // Frames 2 to 6. Real time grows by 0.02 s a frame: 0.02, 0.04, then 0.06 in frame 4, the
    // first to reach 0.05. Game time stands still, which holds back both the game wait and the
    // delayed call.
    Step(5);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"real resumed 4"}));
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    Time::SetTimeScale(1);
    // Frames 7 to 9. The game wait kept its full 0.05 s and now gets 0.02, 0.04 and 0.06, so it
    // ends in frame 9. In that frame the routine comes before the delayed call.
    Step(3);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"game resumed 9", "invoke"}));
}

TEST_F(RoutineTest, EndOfFrameAndNextFrameAreDifferentWaits) {
    // Started during Update: EndOfFrame resumes in the same frame, NextFrame in the next one.
    struct Starter : engine::Component {
        void Update() override {
            // Lets the routines start in one frame only; Update runs in the others as well.
            if (Time::frameCount() != 2) return;
            StartRoutine(Notes("end", []() -> Routine { co_await engine::EndOfFrame{}; }));
            StartRoutine(Notes("next", []() -> Routine { co_await engine::NextFrame{}; }));
        }
    };
    Make("Starter")->AddComponent<Starter>();
    Step(3);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"end start", "next start", "end resumed 2", "next resumed 3"}));
}

TEST_F(RoutineTest, StopAllFromInsideLetsTheCurrentRoutineReachItsNextSuspensionAndSparesLaterOnes) {
    // Started before the stop and waiting at that moment, so it is dropped and only its "start"
    // entry appears.
    host->StartRoutine(Notes("earlier", []() -> Routine { co_await engine::NextFrame{}; }));
    auto later = []() -> Routine {
        Trace().push_back("later runs");
        co_await engine::NextFrame{};
        Trace().push_back("later resumed");
    };
    auto self = [&](Host* h) -> Routine {
        Trace().push_back("self before stop");
        // Stops the calling routine too, but its body cannot be cut off in the middle. It runs on
        // to the next co_await and is not resumed from there.
        h->StopAllRoutines();
        Trace().push_back("self continues to its next suspension");
        // Started after the stop, so it must survive. The stop covers the routines that exist when
        // it is called, not those begun later in the same body.
        h->StartRoutine(later());
        co_await engine::NextFrame{};
        Trace().push_back("self never resumes");
    };
    host->StartRoutine(self(host));
    Step(2);
    EXPECT_EQ(TakeTrace(),
              (std::vector<std::string>{"earlier start", "self before stop", "self continues to its next suspension",
                                        "later runs", "later resumed"}));
}

TEST_F(RoutineTest, StopRoutineByHandleFromCodeTheRoutineCalls) {
    RoutineHandle h;
    auto body = [&](Host* hh) -> Routine {
        // StartRoutine runs the body before its result is assigned to h. Stopping an empty handle
        // has no effect, so the routine lives on to its first tick.
        hh->StopRoutine(h);  // h is still empty during the synchronous start
        co_await engine::NextFrame{};
        Trace().push_back("tick");
        // By now h names this very routine. The stop takes effect at the next co_await, so "after
        // stop" is still written and "dropped" is not.
        hh->StopRoutine(h);
        Trace().push_back("after stop");
        co_await engine::NextFrame{};
        Trace().push_back("dropped");
    };
    h = host->StartRoutine(body(host));
    EXPECT_TRUE(h.IsRunning());
    Step(3);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"tick", "after stop"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, RoutinesDieWithTheirObjectButNotWithADisabledComponent) {
    struct Case {
        const char* what;
        std::function<void(GameObject&, Host&)> act;
        int ticks;  // of 3 frames
    };
    // Each act is applied once after the routine has started, and ticks is how many of the next
    // three frames still resume it. Disabling the component leaves the routine running, whereas
    // deactivating the object or a parent ends it.
    const std::vector<Case> cases = {
        {"component disabled", [](GameObject&, Host& h) { h.SetEnabled(false); }, 3},
        {"object deactivated", [](GameObject& g, Host&) { g.SetActive(false); }, 0},
        {"parent deactivated", [](GameObject& g, Host&) { g.transform().parent()->gameObject().SetActive(false); }, 0},
        {"component destroyed", [](GameObject&, Host& h) { Object::DestroyImmediate(&h); }, 0},
        // Live until the frame's destroy point, which follows the routine phase.
        {"object destroyed (deferred)", [](GameObject& g, Host&) { Object::Destroy(&g); }, 1},
        {"object destroyed at once", [](GameObject& g, Host&) { Object::DestroyImmediate(&g); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = Make("Parent");
        GameObject* g = Make("Ticker");
        // The parent is there for the case that deactivates from above, and it lets one call clean
        // up the whole round.
        g->transform().SetParent(&parent->transform());
        Host* h = g->AddComponent<Host>();
        int ticks = 0;
        // The counter is a reference parameter and not a capture. The lambda is a temporary that
        // is gone after this statement, while ticks lives to the end of the round.
        RoutineHandle r = h->StartRoutine([](int& n) -> Routine {
            for (;;) {
                co_await engine::NextFrame{};
                ++n;
            }
        }(ticks));
        c.act(*g, *h);
        Step(3);
        // The handle reports running only in the case that got all three ticks; a routine lost
        // with its object must not look alive.
        EXPECT_EQ(r.IsRunning(), c.ticks == 3);
        EXPECT_EQ(ticks, c.ticks);
        // Ends the routine that is still running in the first case before ticks, which it refers
        // to, goes out of scope.
        Object::DestroyImmediate(parent);
    }
}

TEST_F(RoutineTest, AnObjectMayDestroyItselfFromItsOwnRoutine) {
    auto body = [](Host* h, bool immediate) -> Routine {
        co_await engine::NextFrame{};
        if (immediate) {
            // The component is dead once this returns, yet the body goes on and asks h->IsAlive().
            // That needs the object's memory to stay readable while its own routine is still
            // running.
            Object::DestroyImmediate(&h->gameObject());
        } else {
            // Only requests destruction, so the object is still alive on the next line and goes
            // later in the frame.
            Object::Destroy(&h->gameObject());
        }
        Trace().push_back(h->IsAlive() ? "alive after destroy" : "dead after destroy");
        // The last suspension in either variant: the owner is gone by the next frame, so nothing
        // may resume from here.
        co_await engine::NextFrame{};
        Trace().push_back("never");
    };
    host->StartRoutine(body(host, false));
    Host* second = Make("Other")->AddComponent<Host>();
    second->StartRoutine(body(second, true));
    Step(3);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"alive after destroy", "dead after destroy"}));
    EXPECT_EQ(GameObject::Find("Owner"), nullptr);
    EXPECT_EQ(GameObject::Find("Other"), nullptr);
}

TEST_F(RoutineTest, SurvivorsKeepTheirRoutinesAcrossASceneChange) {
    engine::SceneManager::SetBuildList({"Next"});
    // Moves only the owner out of reach of the scene change; "Local" stays behind and is lost with
    // its scene.
    engine::DontDestroyOnLoad(*owner);
    Host* local = Make("Local")->AddComponent<Host>();
    int kept = 0, lost = 0;
    auto counter = [](int& n) -> Routine {
        for (;;) {
            co_await engine::NextFrame{};
            ++n;
        }
    };
    host->StartRoutine(counter(kept));
    local->StartRoutine(counter(lost));
    // Accepted here but carried out in the next frame, after that frame's routine phase. This is
    // why the local counter still reaches 1, while the kept one counts all three frames.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
    Step(3);
    EXPECT_EQ(kept, 3);
    EXPECT_EQ(lost, 1);  // its last frame, before the scene phase
}

TEST_F(RoutineTest, DelayedCallsAreSeparateFromRoutines) {
    host->Invoke("start cutscene", 0.01f, [] { Trace().push_back("cutscene"); });
    host->Invoke("replaced", 0.01f, [] { Trace().push_back("old"); });
    // A second call under the same name replaces the pending one with its delay and action, so
    // "old" is not run.
    host->Invoke("replaced", 0.03f, [] { Trace().push_back("new"); });
    host->Invoke("cancelled", 0.01f, [] { Trace().push_back("cancelled"); });
    host->CancelInvoke("cancelled");
    // Must leave the pending calls alone, as the check that follows shows.
    host->StopAllRoutines();
    EXPECT_TRUE(host->IsInvoking("start cutscene"));
    EXPECT_FALSE(host->IsInvoking("cancelled"));
    Step();  // frame 1: game time 0
    EXPECT_TRUE(TakeTrace().empty());
    Step();  // 0.02 s
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"cutscene"}));
    EXPECT_FALSE(host->IsInvoking("start cutscene"));
    // Game time 0.04 s, the first frame past the 0.03 s of the replacement; at 0.02 s it was not
    // yet due.
    Step();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"new"}));
    // Without a name it asks whether any call is pending.
    EXPECT_FALSE(host->IsInvoking());

    host->Invoke("orphan", 0, [] { Trace().push_back("orphan"); });
    // Pending calls go with their component. With a delay of 0 the call would be due at once if it
    // survived.
    Object::DestroyImmediate(host);
    Step(2);
    EXPECT_TRUE(TakeTrace().empty());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    owner->SetActive(false);
    RoutineHandle h = host->StartRoutine(Notes("x", []() -> Routine { co_await engine::NextFrame{}; }));
    EXPECT_FALSE(h);
    // Not even "x start" is traced: the routine object was created by the call to Notes, but its
    // body did not begin.
    EXPECT_TRUE(TakeTrace().empty());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "routine cannot start"));
}

TEST_F(RoutineTest, WaitUntilConditionMayStopItsOwnRoutine) {
    host->StartRoutine([](Host* h) -> Routine {
        co_await engine::WaitUntil{[h] {
            // The stop arrives while the condition is still being evaluated. Returning true
            // afterwards must not bring the stopped routine back, so the entry after the wait may
            // not appear.
            h->StopAllRoutines();
            return true;
        }};
        Trace().push_back("never");
    }(host));
    Step(2);
    EXPECT_TRUE(TakeTrace().empty());
}

}  // namespace
}  // namespace kernel_test
