// The documented lifecycle and frame order, checked end to end.

#include <functional>
#include <string>
#include <vector>

#include "Kernel_TestSupport.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace kernel_test {
namespace {

using engine::GameObject;
using engine::Object;

// Each step in the table acts on objects left behind by the steps before it, so the order of the
// table is part of the test. Inserting, moving or dropping a step changes what the later ones
// should expect.
TEST_F(KernelTest, LifecycleFollowsTheDocumentedOrder) {
    engine::Template* tpl = engine::Resources::CreateTemplate("Door");
    ASSERT_NE(tpl, nullptr);
    // This Recorder gets no label, so each entry takes the object's name at the moment of the
    // callback. The same component therefore logs as "Door(Clone)" once the template has been
    // instantiated.
    tpl->root()->AddComponent<Recorder>();
    GameObject* knobTemplate = GameObject::Create("Knob", tpl->root()->scene());
    knobTemplate->transform().SetParent(&tpl->root()->transform());
    knobTemplate->AddComponent<Recorder>();

    // Both settings have to be in place before the LoadScene("Vault") step. The builder logs the
    // scene's name, which shows where in the frame the building happens.
    engine::SceneManager::SetBuildList({"Hall", "Vault"});
    engine::SceneManager::SetSceneBuilder([](engine::Scene& scene, std::string&) {
        Trace().push_back("build " + scene.name());
        GameObject::Create("First", &scene)->AddComponent<Recorder>();
        GameObject* second = GameObject::Create("Second", &scene);
        second->AddComponent<Recorder>();
        GameObject* inner = GameObject::Create("Inner", &scene);
        inner->transform().SetParent(&second->transform());
        inner->AddComponent<Recorder>();
        return true;
    });

    GameObject* door = nullptr;
    GameObject* lamp = nullptr;
    // The lookup is made anew at each call because door is still null here and is set only by the
    // instantiate step. It relies on Knob being the first child, and must not be called once door
    // has been destroyed.
    auto knob = [&] { return door->transform().GetChild(0)->gameObject().GetComponent<Recorder>(); };
    // Only the root of the copy gets the "(Clone)" suffix; its child goes on logging as plain
    // "Knob".
    const std::string D = "Door(Clone).";

    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"a template never wakes", [] {}, {}},
        {"instantiate: Awake and OnEnable in pre-order before returning",
         [&] { door = Object::Instantiate(*tpl); },
         {D + "Awake", D + "OnEnable", "Knob.Awake", "Knob.OnEnable"}},
        {"first frame: every Start before the first Update",
         [&] { Step(); },
         {D + "Start", "Knob.Start", D + "Update", "Knob.Update"}},
        {"later frames: Update only", [&] { Step(); }, {D + "Update", "Knob.Update"}},
        {"a disabled component gets OnDisable and no Update",
         [&] {
             // OnDisable comes ahead of the frame's entries. The Step then shows that only the
             // knob stops updating while its parent carries on.
             knob()->SetEnabled(false);
             Step();
         },
         {"Knob.OnDisable", D + "Update"}},
        {"enabling again gives OnEnable", [&] { knob()->SetEnabled(true); }, {"Knob.OnEnable"}},
        {"deactivating the root disables the subtree in pre-order",
         [&] {
             // The Step adds nothing to the trace, which proves that no component in the inactive
             // subtree is updated.
             door->SetActive(false);
             Step();
         },
         {D + "OnDisable", "Knob.OnDisable"}},
        {"reactivating: OnEnable again, no second Awake or Start",
         [&] {
             door->SetActive(true);
             Step();
         },
         {D + "OnEnable", "Knob.OnEnable", D + "Update", "Knob.Update"}},
        {"added at run time: Awake and OnEnable at once, Start at the next frame's Start point",
         [&] {
             // Extra sits on the root but was created after the knob's Recorder, so it updates
             // last. The later destroy step lists it before the knob, since teardown follows the
             // hierarchy and not creation order.
             door->AddComponent<Recorder>("Extra");
             Step();
         },
         {"Extra.Awake", "Extra.OnEnable", "Extra.Start", D + "Update", "Knob.Update", "Extra.Update"}},
        {"created inactive: Awake waits for the first activation",
         [&] {
             // Make switches the object off before the Recorder is added, so the component has
             // never been on an active object and stays silent through the Step. Activation comes
             // after that Step, which leaves Lamp.Start pending for the next table entry.
             lamp = Make("Lamp", false);
             lamp->AddComponent<Recorder>();
             Step();
             lamp->SetActive(true);
         },
         {D + "Update", "Knob.Update", "Extra.Update", "Lamp.Awake", "Lamp.OnEnable"}},
        {"deferred destroy: updated in its last frame, destroyed at the frame's end",
         [&] {
             // Destroy only marks the object: until the frame ends it is both alive and being
             // destroyed. That is why the pending Lamp.Start and one Lamp.Update still appear
             // before OnDisable and OnDestroy.
             Object::Destroy(lamp);
             EXPECT_TRUE(lamp->IsAlive());
             EXPECT_TRUE(lamp->IsBeingDestroyed());
             Step();
         },
         {"Lamp.Start", D + "Update", "Knob.Update", "Extra.Update", "Lamp.Update", "Lamp.OnDisable",
          "Lamp.OnDestroy"}},
        {"immediate destroy: OnDisable of the whole subtree, then OnDestroy",
         [&] { Object::DestroyImmediate(door); },
         {D + "OnDisable", "Extra.OnDisable", "Knob.OnDisable", D + "OnDestroy", "Extra.OnDestroy", "Knob.OnDestroy"}},
        {"a scene load does nothing inside the call",
         [&] {
             // Guard stands for the contents of the old scene. With no Step here, the trace has
             // neither its teardown nor "build Vault"; both belong to the next entry.
             Make("Guard")->AddComponent<Recorder>();
             EXPECT_TRUE(engine::SceneManager::LoadScene("Vault"));
         },
         {"Guard.Awake", "Guard.OnEnable"}},
        {"opening alone: old objects destroyed before the new scene is built, then Awake in scene order",
         [&] { Step(); },
         {"Guard.Start", "Guard.Update", "Guard.OnDisable", "Guard.OnDestroy", "build Vault", "First.Awake",
          "First.OnEnable", "Second.Awake", "Second.OnEnable", "Inner.Awake", "Inner.OnEnable"}},
        {"the new scene's first frame",
         [&] { Step(); },
         {"First.Start", "Second.Start", "Inner.Start", "First.Update", "Second.Update", "Inner.Update"}},
    };

    // The first entry's action is empty, so its comparison covers the setup above: adding
    // Recorders to the template must have logged nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        // TakeTrace empties the log, so each step is compared with its own events alone. EXPECT
        // lets the later steps run after a mismatch, and the scoped trace names the step that
        // failed.
        EXPECT_EQ(TakeTrace(), c.expected);
    }
}

// Logs its per-frame callbacks.
class PhaseProbe : public engine::Component {
public:
    void Start() override { Trace().push_back("Start"); }
    void FixedUpdate() override { Trace().push_back("FixedUpdate"); }
    void Update() override { Trace().push_back("Update"); }
    void LateUpdate() override { Trace().push_back("LateUpdate"); }
    void OnGUI() override { Trace().push_back("OnGUI"); }
};

// The unnamed first parameter only selects the overload, and with it the point of the frame being
// awaited. The routine keeps just the name pointer while suspended, so callers must pass text that
// outlives it, such as a literal.
engine::Routine Wait(engine::NextFrame, const char* name) {
    co_await engine::NextFrame{};
    Trace().push_back(name);
}
engine::Routine Wait(engine::NextFixedStep, const char* name) {
    co_await engine::NextFixedStep{};
    Trace().push_back(name);
}
engine::Routine Wait(engine::EndOfFrame, const char* name) {
    co_await engine::EndOfFrame{};
    Trace().push_back(name);
}

// Hooks log a marker for each phase while callbacks, routines, a delayed call, a destroy and a
// scene load log their own entries. One frame's trace then shows where each kind of work falls
// relative to the phases.
TEST_F(KernelTest, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
    using engine::FramePhase;
    // Labels starting with "after" are expected behind their phase's own callbacks. "Physics"
    // falls inside its phase: after FixedUpdate, but before routines waiting for a fixed step.
    const std::vector<std::pair<FramePhase, const char*>> phases = {
        {FramePhase::Input, "Input"},
        {FramePhase::UIEvents, "UIEvents"},
        {FramePhase::FixedStep, "Physics"},
        {FramePhase::Start, "after Start"},
        {FramePhase::Update, "after Update"},
        {FramePhase::Routines, "after Routines"},
        {FramePhase::DelayedCalls, "after DelayedCalls"},
        {FramePhase::Tweens, "Tweens"},
        {FramePhase::Media, "Media"},
        {FramePhase::LateUpdate, "after LateUpdate"},
        {FramePhase::Render, "Render"},
        {FramePhase::EndOfFrame, "after EndOfFrame"},
        {FramePhase::Destroy, "after Destroy"},
        {FramePhase::SceneLoading, "after SceneLoading"},
    };
    for (const auto& [phase, name] : phases) {
        // The init-capture copies the pointer, so the hook does not depend on the loop variables
        // when it runs in a later frame.
        eng.AddHook(phase, [n = name] { Trace().push_back(n); });
    }
    engine::SceneManager::SetBuildList({"Next"});
    engine::SceneManager::SetSceneBuilder([](engine::Scene&, std::string&) {
        Trace().push_back("scene built");
        return true;
    });
    GameObject* go = Make("Probe");
    go->AddComponent<PhaseProbe>();
    Host* host = go->AddComponent<Host>();
    // Doomed is created before frame 1 so that its Start is already over. In the measured frame it
    // contributes only Update and its teardown.
    Make("Doomed")->AddComponent<Recorder>();
    Step();  // frame 1: game time starts at 0, so no fixed step yet
    TakeTrace();

    // Created between the frames, so its Start falls in the measured frame. Its Awake and OnEnable
    // are thrown away by the TakeTrace below.
    Make("Newcomer")->AddComponent<Recorder>();
    // The routines are started in a different order from the one expected: the end-of-frame one
    // goes first here and resumes last. The result therefore reflects the phases and not the
    // starting order.
    host->StartRoutine(Wait(engine::EndOfFrame{}, "routine EndOfFrame"));
    host->StartRoutine(Wait(engine::NextFrame{}, "routine NextFrame"));
    host->StartRoutine(Wait(engine::NextFixedStep{}, "routine NextFixedStep"));
    // A delay of 0 still waits for the delayed-call phase. Had it run inside Invoke, its entry
    // would have been cleared before the Step and be missing from the result.
    host->Invoke("call", 0, [] { Trace().push_back("delayed call"); });
    Object::Destroy(GameObject::Find("Doomed"));
    // Additive loading keeps the current objects, so no OnDisable of Newcomer is expected next to
    // "scene built".
    engine::SceneManager::LoadScene("Next", engine::LoadSceneMode::Additive);
    TakeTrace();

    Step();
    const std::vector<std::string> expected = {"Input",
                                               "UIEvents",
                                               "FixedUpdate",
                                               "Physics",
                                               "routine NextFixedStep",
                                               "Newcomer.Start",
                                               "after Start",
                                               "Update",
                                               "Doomed.Update",
                                               "Newcomer.Update",
                                               "after Update",
                                               "routine NextFrame",
                                               "after Routines",
                                               "delayed call",
                                               "after DelayedCalls",
                                               "Tweens",
                                               "Media",
                                               "LateUpdate",
                                               "after LateUpdate",
                                               "Render",
                                               "OnGUI",
                                               "routine EndOfFrame",
                                               "after EndOfFrame",
                                               "Doomed.OnDisable",
                                               "Doomed.OnDestroy",
                                               "after Destroy",
                                               "scene built",
                                               "after SceneLoading"};
    EXPECT_EQ(TakeTrace(), expected);
}

TEST_F(KernelTest, ExecutionOrderDecidesStartAndUpdateThenCreationOrder) {
    // The order is attached to the type, so the test needs distinct types. Inheriting the
    // constructors lets them take labels as Recorder does.
    struct Early : Recorder {
        using Recorder::Recorder;
    };
    struct Late : Recorder {
        using Recorder::Recorder;
    };
    // One order is given at registration and the other later by name, which covers both ways. Both
    // are set before any component of these types exists.
    engine::TypeRegistry::Register<Early>("KernelTest.Early").ExecutionOrder(-100);
    engine::TypeRegistry::Register<Late>("KernelTest.Late");
    engine::TypeRegistry::SetExecutionOrder("KernelTest.Late", 50);

    Make("a")->AddComponent<Late>("late1");
    Make("b")->AddComponent<Recorder>("plain");
    Make("c")->AddComponent<Early>("early");
    Make("d")->AddComponent<Late>("late2");
    TakeTrace();
    Step();
    // Creation order was late1, plain, early, late2. Sorting puts -100 first and 50 last, with the
    // unset type between them, while late1 stays ahead of late2 because it was created earlier.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"early.Start", "plain.Start", "late1.Start", "late2.Start",
                                                     "early.Update", "plain.Update", "late1.Update", "late2.Update"}));
}

TEST_F(KernelTest, StartWaitsWhileDisabledOnItsFirstFrame) {
    Recorder* r = Make("Shy")->AddComponent<Recorder>();
    r->SetEnabled(false);
    // Drops the entries from creating and disabling, so the two frames below must add nothing of
    // their own.
    TakeTrace();
    Step(2);
    EXPECT_TRUE(TakeTrace().empty());
    r->SetEnabled(true);
    Step();
    // The missed Start is not lost: it runs in the first frame after enabling, still ahead of that
    // frame's Update.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Shy.OnEnable", "Shy.Start", "Shy.Update"}));
}

TEST_F(KernelTest, ComponentsOfAnInactiveParentWakeWhenReparentedUnderAnActiveOne) {
    GameObject* hidden = Make("Hidden", false);
    GameObject* child = Make("Child");
    child->AddComponent<Recorder>();
    TakeTrace();
    // The child's own active flag is untouched; it goes quiet because its new parent is inactive.
    // No Step is made in this test, so the callbacks must come from within SetParent.
    child->transform().SetParent(&hidden->transform());
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Child.OnDisable"}));
    child->transform().SetParent(nullptr);
    // The component woke when it was added, so coming back under no parent gives OnEnable without
    // a second Awake.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Child.OnEnable"}));
}

}  // namespace
}  // namespace kernel_test
