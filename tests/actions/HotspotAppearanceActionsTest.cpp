// Hotspot, appearance, rename, tag and event actions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionsWorld.h"
#include "actions/AppearanceActions.h"
#include "actions/EventActions.h"
#include "actions/HotspotActions.h"
#include "actions/RenameActions.h"
#include "actions/TagActions.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "engine/media/Camera.h"
#include "engine/media/SpriteRenderer.h"
#include "camera/SpriteFader.h"
#include "input/Highlight.h"
#include "input/Hotspot.h"
#include "support/TestHelpers.h"

namespace Kelv::test {
namespace {

using test_helpers::Child;

// The buttons are default-constructed and therefore start out enabled, which the interaction tests
// rely on. The scene object owns the hotspot, so the returned pointer is good only as long as that
// object exists.
Hotspot* MakeHotspot(const std::string& name, int useButtons) {
    auto* h = engine::GameObject::Create(name)->AddComponent<Hotspot>();
    h->useButtons.resize(static_cast<std::size_t>(useButtons));
    return h;
}

TEST(HotspotEnable, SwitchesTheHotspotAndWithAffectChildrenThoseBelow) {
    ActionsWorld w;
    Hotspot* cabinet = MakeHotspot("Cabinet", 1);
    auto* drawer = Child(cabinet->gameObject(), "Drawer")->AddComponent<Hotspot>();
    // The knob hangs below the drawer and not directly below the cabinet, so it shows that
    // affectChildren reaches deeper levels too.
    auto* knob = Child(drawer->gameObject(), "Knob")->AddComponent<Hotspot>();

    ActionHotspotEnable off;
    off.hotspot = cabinet;
    off.changeType = ChangeType::Disable;
    // Assigning comes before running because it settles which hotspot the action works on. The
    // change type and affectChildren are read at run time, so they can be altered afterwards
    // without assigning again.
    off.AssignValues(nullptr);
    off.Run();
    EXPECT_FALSE(cabinet->isOn);
    EXPECT_TRUE(drawer->isOn);
    off.affectChildren = true;
    off.Run();
    EXPECT_FALSE(drawer->isOn);
    EXPECT_FALSE(knob->isOn);

    // The copy takes over the hotspot already settled by AssignValues and the affectChildren flag,
    // so it can be run straight away.
    ActionHotspotEnable on = off;
    on.changeType = ChangeType::Enable;
    on.Run();
    EXPECT_TRUE(cabinet->isOn && drawer->isOn && knob->isOn);

    // The hotspot is held weakly.
    engine::Object::DestroyImmediate(&cabinet->gameObject());
    // With its hotspot gone the action does nothing and returns 0, so a list goes on without
    // waiting.
    EXPECT_EQ(on.Run(), 0.0f);
}

TEST(Interaction, ChangesAndChecksButtonsByTypeAndPosition) {
    ActionsWorld w;
    // Two use buttons are needed so that the main interaction has somewhere to move when the first
    // one is disabled.
    Hotspot* clock = MakeHotspot("Clock", 2);
    clock->invButtons.resize(1);

    ActionInteraction change;
    change.hotspot = clock;
    change.changeType = ChangeType::Disable;
    // Both actions settle their hotspot once. The interaction type is changed several times below
    // without assigning again, so it is read on each call.
    change.AssignValues(nullptr);
    ActionInteractionCheck check;
    check.hotspot = clock;
    check.AssignValues(nullptr);

    EXPECT_TRUE(check.CheckCondition());
    change.Run();
    EXPECT_TRUE(clock->useButtons[0].isDisabled);
    EXPECT_FALSE(check.CheckCondition());
    EXPECT_EQ(clock->lastInteractionIndex, 1);  // the main interaction moves to the first enabled button

    // Both actions are switched to the same type together, so that the check looks at the button
    // the change has just touched.
    change.interactionType = check.interactionType = InteractionType::Inventory;
    change.Run();
    EXPECT_TRUE(clock->invButtons[0].isDisabled);
    EXPECT_FALSE(check.CheckCondition());

    // Examine without an examine interaction: false, no warning; with one, it follows the button.
    engine::Log::Clear();
    change.interactionType = check.interactionType = InteractionType::Examine;
    EXPECT_FALSE(check.CheckCondition());
    EXPECT_EQ(engine::Log::WrittenCount(), 0u);
    // The flag alone decides whether the examine button counts. Its button is enabled by default,
    // so the answer turns from false to true at once, and back to false when the button is
    // disabled.
    clock->provideLookInteraction = true;
    EXPECT_TRUE(check.CheckCondition());
    change.Run();
    EXPECT_FALSE(check.CheckCondition());
}

TEST(Interaction, PositionsOutsideTheListWarnAndChangeNothing) {
    // One position outside a list, with the end of the warning that both actions share; the tests
    // put "Cannot change" or "Cannot check" in front of it.
    struct Row {
        InteractionType type;
        int number;
        const char* text;
    };
    // The rows cover both ends and the empty list. The clock has use buttons 0 and 1, so 2 is just
    // past the end and -1 just before the start. It has no inventory buttons, so even 0 is
    // outside.
    for (const Row& row : {Row{InteractionType::Use, 2, "Clock's Use button 2 because it doesn't exist!"},
                           Row{InteractionType::Use, -1, "Clock's Use button -1 because it doesn't exist!"},
                           Row{InteractionType::Inventory, 0, "Clock's Inventory button 0 because it doesn't exist!"}}) {
        SCOPED_TRACE(row.number);
        ActionsWorld w;
        Hotspot* clock = MakeHotspot("Clock", 2);
        ActionInteraction change;
        change.hotspot = clock;
        change.changeType = ChangeType::Disable;
        change.interactionType = row.type;
        change.number = row.number;
        change.AssignValues(nullptr);
        // The log is emptied after the assignment, so the warning that is found can only come from
        // Run.
        engine::Log::Clear();
        change.Run();
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, std::string("Cannot change Hotspot ") + row.text));
        EXPECT_FALSE(clock->useButtons[0].isDisabled || clock->useButtons[1].isDisabled);

        ActionInteractionCheck check;
        check.hotspot = clock;
        check.interactionType = row.type;
        check.number = row.number;
        check.AssignValues(nullptr);
        // Besides the warning, a position outside the list answers false, the same as a disabled
        // button.
        EXPECT_FALSE(check.CheckCondition());
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, std::string("Cannot check Hotspot ") + row.text));
    }
}

TEST(Highlight, CallsTheGlowByTypeAndInstant) {
    ActionsWorld w;
    auto* lamp = engine::GameObject::Create("Lamp");
    lamp->AddComponent<engine::SpriteRenderer>();
    auto* glow = lamp->AddComponent<Highlight>();

    ActionHighlight a;
    a.highlightObject = glow;
    // With isInstant the glow reaches its final state inside Run, so each state can be read
    // without stepping the world.
    a.isInstant = true;
    a.AssignValues(nullptr);
    a.Run();
    EXPECT_EQ(glow->GetState(), HighlightState::On);
    a.highlightType = HighlightType::Disable;
    a.Run();
    EXPECT_EQ(glow->GetState(), HighlightState::None);
    // Even with isInstant a single pulse is not cut short: the state is Flash directly after the
    // call.
    a.highlightType = HighlightType::PulseOnce;
    a.Run();
    EXPECT_EQ(glow->GetState(), HighlightState::Flash);
    a.highlightType = HighlightType::PulseContinually;  // isInstant has no say here
    a.Run();
    EXPECT_EQ(glow->GetState(), HighlightState::Pulse);
}

TEST(VisibleCheck, InSceneInCameraAndWithoutADrawable) {
    ActionsWorld w;
    auto* cam = engine::GameObject::Create("Cam");
    // The main camera is known by this tag. It stands 10 units back along z, so that the vase at
    // the origin lies within its view.
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    auto* vase = engine::GameObject::Create("Vase");
    auto* sprite = vase->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = nullptr;  // no extent: counts by its position

    ActionVisibleCheck check;
    check.obToAffect = vase;
    check.AssignValues(nullptr);
    EXPECT_TRUE(check.CheckCondition());
    check.checkVisState = CheckVisState::InCamera;
    EXPECT_TRUE(check.CheckCondition());
    vase->transform().SetPosition({100, 0, 0});  // far outside the view
    EXPECT_FALSE(check.CheckCondition());
    // The vase is moved back into view first, so that the next false answer can only come from the
    // disabled renderer.
    vase->transform().SetPosition({0, 0, 0});
    sprite->SetEnabled(false);
    EXPECT_FALSE(check.CheckCondition());
    // A disabled renderer fails the scene check as well, so being in the scene asks for an enabled
    // renderer and not just an existing object.
    check.checkVisState = CheckVisState::InScene;
    EXPECT_FALSE(check.CheckCondition());

    engine::Log::Clear();
    // The new object has no renderer, and the action has to be assigned again to take it up. It
    // then answers false and names the object in a warning.
    check.obToAffect = engine::GameObject::Create("Air");
    check.AssignValues(nullptr);
    EXPECT_FALSE(check.CheckCondition());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning,
                                      "Cannot check visibility of Air as it has no renderer component"));
}

TEST(SpriteFade, AWaitingFadeHoldsTheListForItsLengthAndASkipEndsItAtOnce) {
    ActionsWorld w;
    auto* vase = engine::GameObject::Create("Vase");
    auto* sprite = vase->AddComponent<engine::SpriteRenderer>();
    auto* fader = vase->AddComponent<SpriteFader>();
    Cutscene& list = ActionsWorld::MakeCutscene("Fade");
    // Add returns the action stored in the list, so the fields set below belong to the action that
    // will run.
    ActionSpriteFade& fade = Add<ActionSpriteFade>(list);
    fade.spriteFader = fader;
    fade.fadeType = FadeType::fadeOut;
    // Despite its name the value acts as a length in seconds. After 1.4 s the list is still held,
    // and at 1.6 s in total the 1.5 s are over and "after" has been counted.
    fade.fadeSpeed = 1.5f;
    fade.willWait = true;
    Count(list, "after");
    list.Interact();
    w.driver().RunFor(1.4);
    EXPECT_TRUE(Trace().empty());
    w.driver().RunFor(0.2);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"after"}));

    // The fade above has left the sprite transparent, so skipping a fade-in first and a fade-out
    // next makes each skip change the alpha: 0 to 1, then 1 to 0.
    ActionSpriteFade in = fade;
    in.fadeType = FadeType::fadeIn;
    in.AssignValues(nullptr);
    in.Skip();
    // The skip sets the fader to its end at once, but the colour is read only after one step has
    // given the fader a chance to apply it.
    w.Step();
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
    in.fadeType = FadeType::fadeOut;
    in.Skip();
    w.Step();
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
}

TEST(Rename, SetsTheLabelAndTheDisplayedLine) {
    ActionsWorld w;
    Hotspot* door = MakeHotspot("Door", 1);
    door->lineID = 12;
    // The hotspot's own line is 12. It is what gets displayed as long as the rename brings no line
    // ID of its own.
    ActionRename rename;
    rename.hotspot = door;
    rename.newName = "Open door";
    rename.AssignValues(nullptr);
    rename.Run();
    EXPECT_EQ(door->hotspotName, "Open door");
    EXPECT_EQ(door->displayLineID, 12);  // no line of its own: the hotspot's
    rename.lineID = 40;
    rename.Run();
    // Once the action has a line ID, that one wins over the hotspot's 12.
    EXPECT_EQ(door->displayLineID, 40);
    EXPECT_EQ(rename.GetTranslatableString(3), "Open door");
    EXPECT_EQ(rename.GetTranslationID(3), 40);
    // An empty new name leaves the label as it was instead of blanking it.
    rename.newName.clear();
    rename.Run();
    EXPECT_EQ(door->hotspotName, "Open door");
}

TEST(TagCheck, MatchesWholeTagsAndKeepsTheNormalisedList) {
    ActionsWorld w;
    auto* object = engine::GameObject::Create("Thing");
    ActionTagCheck check;
    check.objectToCheck = object;
    // One tag given to the object and whether the list "Door;Key" should accept it.
    struct Row {
        const char* tag;
        bool matches;
    };
    // "Ke" is the beginning of "Key" and must not match. With separators on both sides the search
    // is for ";Ke;", which does not occur in ";Door;Key;", while ";Key;" does.
    for (const Row& row : {Row{"Door", true}, Row{"Key", true}, Row{"Ke", false}, Row{"Untagged", false}}) {
        SCOPED_TRACE(row.tag);
        object->SetTag(row.tag);
        // AssignValues rewrites the field with separators at both ends, so the list is written out
        // again in each pass to start from the authored form.
        check.tagsToCheck = "Door;Key";
        check.AssignValues(nullptr);
        EXPECT_EQ(check.CheckCondition(), row.matches);
        EXPECT_EQ(check.tagsToCheck, ";Door;Key;");
    }
    // An empty list accepts no tag, not even the "Untagged" that the last row left on the object.
    check.tagsToCheck.clear();
    EXPECT_FALSE(check.CheckCondition());
}

// A target for the events: each call leaves its number in the trace, which shows which event ran
// and in what order.
class EventProbe : public engine::Component {
public:
    void Hit(int n) { Trace().push_back("hit " + std::to_string(n)); }
};

TEST(Event, RunsTheSceneEventOrWhenSkippedTheSkipEvent) {
    // Events name their component and method by string, so both have to be registered before an
    // event can call them.
    engine::TypeRegistry::Register<EventProbe>("EventProbe").Method("Hit", &EventProbe::Hit);
    ActionsWorld w;
    auto* probe = engine::GameObject::Create("Probe");
    probe->AddComponent<EventProbe>();
    ActionEvent a;
    // The record holds the target object, the component type, the method and the argument. The
    // scene event passes 1 and the skip event 2, so the trace tells them apart.
    a.sceneEvent.Add({probe, "EventProbe", "Hit", 1});
    a.skipEvent.Add({probe, "EventProbe", "Hit", 2});
    a.Run();
    a.Skip();
    // Up to here a skip runs the scene event just as Run does, which gives the second "hit 1".
    // With the flag set the skip runs the skip event instead and gives "hit 2".
    a.ignoreWhenSkipping = true;
    a.Skip();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"hit 1", "hit 1", "hit 2"}));
}

}  // namespace
}  // namespace Kelv::test
