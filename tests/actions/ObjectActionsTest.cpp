// The object actions: send message, visibility, check presence, run another list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionsWorld.h"
#include "actions/ObjectActions.h"
#include "camera/LimitVisibility.h"
#include "core/DodEduz.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteRenderer.h"
#include "support/TestHelpers.h"

namespace Kelv::test {
namespace {

using test_helpers::Child;

using Strings = std::vector<std::string>;

// Answers messages by name and records them.
class Receiver : public engine::Component {
public:
    // Both handlers put the object's name first, so the trace shows which object in the hierarchy
    // was reached and in what order.
    void TurnOn() { Trace().push_back(GetName() + ".TurnOn"); }
    void Ping(int n) { Trace().push_back(GetName() + ".Ping " + std::to_string(n)); }
};

// Messages are found by their text name, so the class and its methods have to be registered before
// anything is sent. The names must match what is sent: "TurnOn" for the enum value and "Ping" for
// the custom text.
void RegisterReceiver() {
    engine::TypeRegistry::Register<Receiver>("Receiver")
        .Method("TurnOn", &Receiver::TurnOn)
        .Method("Ping", &Receiver::Ping);
}

// One action is run again and again with its settings changed in between, and the trace is
// compared once for all sends. A fourth entry would mean that Skip sent its message in spite of
// ignoreWhenSkipping.
TEST(SendMessage, NamesArgumentsChildrenAndSkipping) {
    RegisterReceiver();
    ActionsWorld w;
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->AddComponent<Receiver>();
    Child(*box, "Lid")->AddComponent<Receiver>();

    ActionSendMessage send;
    send.linkedObject = box;
    send.messageToSend = MessageToSend::Custom;
    send.customMessage = "Ping";
    send.sendValue = true;
    send.customValue = 7;
    send.AssignValues(nullptr);
    send.Run();
    send.messageToSend = MessageToSend::TurnOn;  // sendValue is for Custom only
    // With children included the object itself answers first and then its child, so "Box.TurnOn"
    // comes before "Lid.TurnOn".
    send.affectChildren = true;
    send.Run();
    send.ignoreWhenSkipping = true;
    send.Skip();
    EXPECT_EQ(Trace(), (Strings{"Box.Ping 7", "Box.TurnOn", "Lid.TurnOn"}));

    // Without affectChildren a missing handler is an error; the list goes on.
    engine::Log::Clear();
    send.affectChildren = false;
    // Receiver registers no handler called Kill, so with the box alone addressed nobody can
    // answer.
    send.messageToSend = MessageToSend::Kill;
    send.Run();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Kill"));

    // The target found for a run is a weak handle: once destroyed, nothing is sent.
    engine::Object::DestroyImmediate(box);
    send.messageToSend = MessageToSend::TurnOn;
    // AssignValues is not called again, so the action still holds the target it found before the
    // box was destroyed.
    EXPECT_EQ(send.Run(), 0.0f);
}

// With a triggerTime of 0 the target runs inside the Interact call and the caller is ended, so
// "after" never comes. With 1 s the target only starts later: the caller goes on and writes
// "after" first, and "target" follows within the 1.5 s that are run.
TEST(SendMessage, InteractWithACutsceneThatRunsAtOnceEndsTheCallingList) {
    for (float triggerTime : {0.0f, 1.0f}) {
        SCOPED_TRACE(triggerTime);
        // A new world for each pass, so that the second one starts with an empty trace and no
        // running lists.
        ActionsWorld w;
        Cutscene& target = ActionsWorld::MakeCutscene("Target");
        target.triggerTime = triggerTime;
        Count(target, "target");
        Cutscene& caller = ActionsWorld::MakeCutscene("Caller");
        ActionSendMessage& send = Add<ActionSendMessage>(caller);
        send.linkedObject = &target.gameObject();
        send.messageToSend = MessageToSend::Interact;
        Count(caller, "after");
        caller.Interact();
        w.driver().RunFor(1.5);
        EXPECT_EQ(Trace(), triggerTime > 0 ? (Strings{"after", "target"}) : (Strings{"target"}));
    }
}

// The three drawables cover the three cases: one on the object itself, one on an active child and
// one on a child that is switched off. Each is judged by its own enabled flag.
TEST(Visibility, SwitchesDrawablesOfTheObjectAndItsActiveChildren) {
    ActionsWorld w;
    engine::GameObject* drawer = engine::GameObject::Create("Drawer");
    auto* front = drawer->AddComponent<engine::SpriteRenderer>();
    auto* inside = Child(*drawer, "Inside")->AddComponent<engine::Image>();
    engine::GameObject* note = Child(*drawer, "Note");
    auto* paper = note->AddComponent<engine::Image>();
    note->SetActive(false);

    ActionVisible hide;
    hide.obToAffect = drawer;
    hide.visState = VisState::Invisible;
    hide.AssignValues(nullptr);
    hide.Run();
    EXPECT_FALSE(front->enabled());
    EXPECT_TRUE(inside->enabled());  // children only with affectChildren
    hide.affectChildren = true;
    hide.Run();
    EXPECT_FALSE(inside->enabled());
    EXPECT_TRUE(paper->enabled());  // switched-off objects are passed over

    // The copy takes over the object and affectChildren, which is true by now. That is why the
    // child is shown again too, without another AssignValues.
    ActionVisible show = hide;
    show.visState = VisState::Visible;
    show.Run();
    EXPECT_TRUE(front->enabled());
    EXPECT_TRUE(inside->enabled());
}

// An object shown by its camera limit is hidden by locking the limit off; the limit draws it.
TEST(Visibility, AnObjectWithACameraLimitIsLockedOffAndOnInstead) {
    ActionsWorld w;
    engine::GameObject* poster = engine::GameObject::Create("Poster");
    auto* sprite = poster->AddComponent<engine::SpriteRenderer>();
    auto* limit = poster->AddComponent<LimitVisibility>();
    ActionVisible hide;
    hide.obToAffect = poster;
    hide.visState = VisState::Invisible;
    hide.AssignValues(nullptr);
    hide.Run();
    EXPECT_TRUE(limit->isLockedOff);
    EXPECT_TRUE(sprite->enabled());  // left to the limit
    // Only visState differs from the hiding action, so showing has to clear the same lock that
    // hiding set.
    ActionVisible show = hide;
    show.visState = VisState::Visible;
    show.Run();
    EXPECT_FALSE(limit->isLockedOff);
}

// Being present takes two things: the object must be placed in the scene, which the root of a
// template is not, and it must be active together with its parents. A null object counts as absent
// and does not raise an error.
TEST(CheckPresence, OnlyPlacedObjectsActiveInTheHierarchyArePresent) {
    ActionsWorld w;
    engine::Template* prefab = engine::Resources::CreateTemplate("Key");
    engine::GameObject* shelf = engine::GameObject::Create("Shelf");
    engine::GameObject* book = Child(*shelf, "Book");
    engine::GameObject* page = Child(*book, "Page");
    // Only the book is switched off. The page below it keeps its own active flag, so it tells
    // being active itself from being active in the hierarchy.
    book->SetActive(false);

    struct Case {
        engine::GameObject* object;
        bool present;
    };
    const Case cases[] = {{prefab->root(), false}, {page, false}, {shelf, true}, {nullptr, false}};
    for (const Case& c : cases) {
        ActionObjectCheck check;
        check.gameObject = c.object;
        check.AssignValues(nullptr);
        EXPECT_EQ(check.CheckCondition(), c.present) << (c.object ? c.object->GetName() : "none");
    }
}

// Apart from the target list nothing is set, so the action is treated as older data and converted.
// The result shows in the fields checked at the end: it runs in parallel, but its one socket ends
// in Stop, so the caller never reaches "after".
TEST(RunList, OlderDataStartsTheOtherListAndStopsTheCallerForGood) {
    ActionsWorld w;
    Cutscene& other = ActionsWorld::MakeCutscene("Other");
    Count(other, "other");
    Cutscene& caller = ActionsWorld::MakeCutscene("Caller");
    ActionRunActionList& run = Add<ActionRunActionList>(caller);
    run.actionList = &other;
    Count(caller, "after");
    caller.Interact();
    w.Step(2);
    EXPECT_EQ(Trace(), Strings{"other"});
    EXPECT_TRUE(run.runInParallel);
    EXPECT_EQ(run.numSockets, 1);
    EXPECT_EQ(run.endAction, ResultAction::Stop);
}

TEST(RunList, WaitsForItsOwnCopyOfAnAssetAndTheCopyIsAWeakHandle) {
    ActionsWorld w;
    ActionListAsset& asset = ActionsWorld::MakeAsset("Shake");
    // Lets the second start further down run beside the first copy.
    asset.canRunMultipleInstances = true;
    Wait(asset, "shake", 1.0f);
    Cutscene& caller = ActionsWorld::MakeCutscene("Caller");
    ActionRunActionList& run = Add<ActionRunActionList>(caller);
    run.listSource = ListSource::AssetFile;
    run.invActionList = &asset;
    run.runInParallel = true;
    run.willWait = true;
    Count(caller, "after");
    caller.Interact();
    // A second copy of the asset, longer: the caller waits for its own only.
    Wait(asset, "again", 1.0f);
    w.driver().RunFor(0.5);
    ASSERT_TRUE(run.runtimeActionList);
    DodEduz::RunActionListAsset(&asset, -1, 0);
    w.driver().RunFor(0.7);
    // At 1.2 s the caller's copy, started at 0, has finished its 1 s wait. The second copy,
    // started at 0.5 s, is only 0.7 s into its first wait. One "shake:end" is therefore enough to
    // release the caller.
    EXPECT_EQ(Trace(), (Strings{"shake:start", "shake:start", "shake:end", "after"}));
    // The second copy needs until 0.5 + 2 = 2.5 s, and this brings the total to 3.2 s, so both
    // copies are done.
    w.driver().RunFor(2);
    EXPECT_FALSE(run.runtimeActionList);  // its copy is gone
}

// The asset has the IDs 3 and 1, the action has stored 1 and 2. The stored ones are rebuilt in the
// asset's order: 3 is added in front, 1 moves to second place and keeps its "hello", and 2, which
// the asset does not know, is dropped.
TEST(RunList, HandingOverParametersFollowsTheStartedListsOrder) {
    ActionsWorld w;
    ActionListAsset& asset = ActionsWorld::MakeAsset("Greet");
    asset.useParameters = true;
    asset.parameters.resize(2);
    asset.parameters[0].ID = 3;
    asset.parameters[0].parameterType = ParameterType::Integer;
    asset.parameters[1].ID = 1;
    asset.parameters[1].parameterType = ParameterType::String;
    Count(asset, "greet");

    ActionRunActionList run;
    run.listSource = ListSource::AssetFile;
    run.invActionList = &asset;
    run.runInParallel = true;
    // Marks the data as current, so that the conversion for older data leaves these settings
    // alone.
    run.hasUpgradedAgain = true;
    run.localParameters.resize(2);
    run.localParameters[0].ID = 1;
    run.localParameters[0].parameterType = ParameterType::String;
    run.localParameters[0].stringValue = "hello";
    run.localParameters[1].ID = 2;
    // One entry against two parameters. The list has to grow to the asset's count, with -1 for the
    // added place.
    run.parameterIDs = {-1};
    run.AssignValues(nullptr);
    run.Run();

    ASSERT_EQ(run.localParameters.size(), 2u);
    EXPECT_EQ(run.localParameters[0].ID, 3);
    EXPECT_EQ(run.localParameters[1].ID, 1);
    EXPECT_EQ(run.parameterIDs, (std::vector<int>{-1, -1}));
    EXPECT_EQ(asset.parameters[0].intValue, -1);  // a new parameter's integer
    // The value is read from the asset itself: matched by ID, "hello" went from first place in the
    // action to second place in the asset.
    EXPECT_EQ(asset.parameters[1].stringValue, "hello");
    EXPECT_EQ(Trace(), Strings{"greet"});
}

}  // namespace
}  // namespace Kelv::test
