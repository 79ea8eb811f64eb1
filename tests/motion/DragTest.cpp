// Draggable objects: grabbed and dragged by a finger through the player's input, along straight
// and hinged tracks within their limits, turned, moved in the view's plane, moved automatically,
// and remembered.

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "actions/ActionListAsset.h"
#include "actions/WaitActions.h"
#include "camera/CameraWorld.h"
#include "core/EventManager.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/media/Camera.h"
#include "engine/media/Collider.h"
#include "engine/media/Screen.h"
#include "input/PlayerInput.h"
#include "motion/DragTrack_Hinge.h"
#include "motion/DragTrack_Straight.h"
#include "motion/Moveable_Drag.h"
#include "save/RememberMoveable.h"
#include "support/BrokenDemo.h"

namespace Kelv::test {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A drawer 2 x 1 at the origin on a straight track 2 units long to the right, a lid on a hinge at
// (5, 0) that turns up to 90 degrees, and a token free to move in the view's plane at (0, -3). The
// view is portrait: x from -2.8 to 2.8.
struct Desk {
    // Builds the objects before the members below look them up by name. Each draggable object but
    // the token gets a track, which decides where a drag may take it.
    CameraWorld world{[](engine::Scene& scene) {
        GameObject* rail = GameObject::Create("Rail", &scene);
        rail->AddComponent<DragTrack_Straight>()->maxDistance = 2;
        GameObject* drawer = GameObject::Create("Drawer", &scene);
        drawer->AddComponent<engine::BoxCollider2D>()->size = {2, 1};
        auto* slide = drawer->AddComponent<Moveable_Drag>();
        slide->track = rail->GetComponent<DragTrack_Straight>();
        // The same ID is written into the damaged save data of the remembering test.
        drawer->AddComponent<RememberMoveable>()->constantID = 12;

        GameObject* hinge = GameObject::Create("Hinge", &scene);
        hinge->transform().SetPosition({5, 0, 0});
        hinge->AddComponent<DragTrack_Hinge>();
        GameObject* lid = GameObject::Create("Lid", &scene);
        // One unit to the right of the hinge, so the lid circles it at radius 1 and starts at
        // angle 0. This lies outside the view, which is why the lid tests call Grab and DragTo
        // themselves instead of swiping.
        lid->transform().SetPosition({6, 0, 0});
        lid->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
        lid->AddComponent<Moveable_Drag>()->track = hinge->GetComponent<DragTrack_Hinge>();

        GameObject* token = GameObject::Create("Token", &scene);
        token->transform().SetPosition({0, -3, 0});
        token->AddComponent<engine::BoxCollider2D>();
        auto* free = token->AddComponent<Moveable_Drag>();
        free->dragMode = DragMode::MoveAlongPlane;
        // Holds the token in a box from (-1, -4) to (1, -2), one unit to each side of its starting
        // place.
        free->limitToPlane = true;
        free->planeMin = {-1, -4};
        free->planeMax = {1, -2};
    }};
    // These references are initialised after `world`, in the order of declaration, and so find
    // objects that already exist. Placed before it they would search for objects not yet made.
    Moveable_Drag& drawer = Drag("Drawer");
    Moveable_Drag& lid = Drag("Lid");
    Moveable_Drag& token = Drag("Token");

    Desk() {
        ViriZeredoz::settingsManager()->inputMethod = InputMethod::TouchScreen;
        // A fixed step makes frame counts stand for time: 60 steps are one second.
        world.driver().SetStep(1.0f / 60);
        world.Step(20);  // past the tap lock-out of a new scene
    }
    static Moveable_Drag& Drag(const char* name) { return *GameObject::Find(name)->GetComponent<Moveable_Drag>(); }
    // The screen point (top-left origin, as the driver's fingers use) of a world point.
    static Vector2 Screen(Vector3 world) {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        // WorldToScreenPoint counts y from the bottom, the fingers count from the top. A point 10
        // pixels above the bottom edge becomes height - 10.
        return {p.x, static_cast<float>(engine::Screen::height()) - p.y};
    }
    // A finger put down at a world point, moved to another over some frames, and lifted.
    void Swipe(Vector3 from, Vector3 to, int frames = 10) {
        world.driver().Drag(Screen(from), Screen(to), frames);
        world.Step(2);  // the drag ends on the first frame that reads no finger
    }
};

// Compares each axis with a small tolerance, as a dragged position has gone from world to screen
// and back.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// The list writes its text to the log when it runs, so counting the log lines tells how often the
// end of a track set it off. The asset stays with Resources; callers only point to it.
ActionListAsset& LoggingList(const std::string& text) {
    auto& asset = *engine::Resources::Emplace<ActionListAsset>("OnEnd");
    auto comment = std::make_unique<ActionComment>();
    comment->commentText = text;
    asset.actions.push_back(std::move(comment));
    return asset;
}

TEST(Moveable_Drag, ADrawerFollowsTheFingerAlongItsTrackWithinItsEnds) {
    Desk d;
    d.drawer.actionListOnEnd = &LoggingList("drawer fully out");
    int grabs = 0, drops = 0;
    EventManager::OnGrabMoveable.Add([&](DragBase*) { ++grabs; });
    EventManager::OnDropMoveable.Add([&](DragBase*) { ++drops; });

    // The finger takes the drawer off its middle and moves one unit, half of the 2-unit track. The
    // distance between finger and middle is kept, so the drawer ends at x = 1; had it jumped to
    // the finger it would be at 1.5.
    d.Swipe({0.5f, 0.2f, 0}, {1.5f, 0.2f, 0});
    EXPECT_NEAR(d.drawer.trackValue, 0.5f, 1e-3f);
    ExpectNear(d.drawer.transform().position(), {1, 0, 0});
    EXPECT_FALSE(d.drawer.isHeld);
    EXPECT_EQ(grabs, 1);
    EXPECT_EQ(drops, 1);

    // Far past the end: it stops there, and the end's list runs once.
    d.Swipe({1.5f, 0, 0}, {9, 3, 0});
    // An exact comparison is right here: the value is held at the end of the track, not worked out
    // from the finger. The upward part of the swipe has no effect on a horizontal track.
    EXPECT_FLOAT_EQ(d.drawer.trackValue, 1);
    ExpectNear(d.drawer.transform().position(), {2, 0, 0});
    // Gives the list frames to run in before its log line is counted.
    d.world.Step(2);
    EXPECT_EQ(LogCount("drawer fully out"), 1u);

    // Pushed back beyond its start it rests at the start; a drag across the screen elsewhere moves nothing.
    d.Swipe({2, 0, 0}, {-3, 0, 0});
    EXPECT_FLOAT_EQ(d.drawer.trackValue, 0);
    // The drawer reaches only from y = -0.5 to 0.5, so a finger at y = 3 misses it.
    d.Swipe({0, 3, 0}, {2, 3, 0});
    EXPECT_FLOAT_EQ(d.drawer.trackValue, 0);
}

TEST(Moveable_Drag, ADrawerSwitchedOffCannotBeGrabbed) {
    Desk d;
    d.drawer.TurnOff();
    EXPECT_FALSE(d.drawer.IsOn());
    // Switching off puts the object on the deactivated layer, which takes it out of reach of the
    // finger.
    EXPECT_EQ(d.drawer.gameObject().layer(),
              engine::Layers::NameToLayer(ViriZeredoz::settingsManager()->deactivatedLayer));
    d.Swipe({0.5f, 0, 0}, {1.5f, 0, 0});
    EXPECT_FLOAT_EQ(d.drawer.trackValue, 0);
    d.drawer.TurnOn();
    // The same swipe as before, now with the drawer on. That it works shows that the first one
    // failed because of the switch and not for want of a hit.
    d.Swipe({0.5f, 0, 0}, {1.5f, 0, 0});
    EXPECT_NEAR(d.drawer.trackValue, 0.5f, 1e-3f);
}

TEST(Moveable_Drag, AHingedLidTurnsWithTheFingerUpToItsLimit) {
    Desk d;
    // A quarter circle round the hinge, and on past the limit.
    const engine::Camera& camera = *engine::Camera::main();
    d.lid.Grab({6, 0, 0});
    // Twelve steps of 10 degrees reach 120, past the 90-degree limit. At step 6 the value is 60 /
    // 90 and the lid is at (5 + cos 60, sin 60); at the end it is held at 90 degrees, at (5, 1).
    for (int step = 1; step <= 12; ++step) {
        const float a = static_cast<float>(step) * 10 * engine::Mathf::Deg2Rad;
        const Vector3 p = camera.WorldToScreenPoint({5 + std::cos(a), std::sin(a), 0});
        // DragTo takes the camera's own screen point with y from the bottom, so the flip done for
        // fingers in Screen must not be used here.
        d.lid.DragTo({p.x, p.y}, camera);
        if (step == 6) {
            EXPECT_NEAR(d.lid.trackValue, 60.0f / 90, 1e-3f);
            EXPECT_NEAR(d.lid.transform().eulerAngles().z, 60, 1e-2f);
            ExpectNear(d.lid.transform().position(), {5 + 0.5f, 0.8660254f, 0});
        }
    }
    d.lid.LetGo();
    EXPECT_FLOAT_EQ(d.lid.trackValue, 1);
    ExpectNear(d.lid.transform().position(), {5, 1, 0});
}

TEST(Moveable_Drag, ALoopingHingeCountsWholeTurns) {
    Desk d;
    // With looping on, the track value covers a full turn of 360 degrees instead of stopping at
    // the hinge's limit.
    GameObject::Find("Hinge")->GetComponent<DragTrack_Hinge>()->doLoop = true;
    const engine::Camera& camera = *engine::Camera::main();
    d.lid.Grab({6, 0, 0});
    // 27 x 30 = 810 degrees, which is 2 x 360 + 90: two revolutions and a value of 90 / 360 =
    // 0.25. Steps well under half a turn keep the direction clear when the angle passes from 360
    // back to 0.
    for (int step = 1; step <= 27; ++step) {  // two and a quarter turns, 30 degrees a step
        const float a = static_cast<float>(step) * 30 * engine::Mathf::Deg2Rad;
        const Vector3 p = camera.WorldToScreenPoint({5 + std::cos(a), std::sin(a), 0});
        d.lid.DragTo({p.x, p.y}, camera);
    }
    EXPECT_EQ(d.lid.revolutions, 2);
    EXPECT_NEAR(d.lid.trackValue, 0.25f, 1e-3f);
    ExpectNear(d.lid.transform().position(), {5, 1, 0});
}

TEST(Moveable_Drag, TurningAndPlaneModesFollowThePointer) {
    Desk d;
    d.Swipe({0, -3, 0}, {0.5f, -2.5f, 0});
    ExpectNear(d.token.transform().position(), {0.5f, -2.5f, 0});
    // The finger would take the token to (2.5, 0), and each axis is held on its own: x at 1 and y
    // at -2.
    d.Swipe({0.5f, -2.5f, 0}, {2.5f, 0, 0});  // held inside its box
    ExpectNear(d.token.transform().position(), {1, -2, 0});

    d.token.dragMode = DragMode::RotateOnly;
    const engine::Camera& camera = *engine::Camera::main();
    const Vector3 centre = d.token.transform().position();
    // Grabbed one unit to the right of the centre, so the turn starts at 0 degrees and nine steps
    // of 10 make 90. A grab at the centre itself would give no direction to measure from.
    d.token.Grab(centre + Vector3(1, 0, 0));
    for (int step = 1; step <= 9; ++step) {
        const float a = static_cast<float>(step) * 10 * engine::Mathf::Deg2Rad;
        const Vector3 p = camera.WorldToScreenPoint(centre + Vector3(std::cos(a), std::sin(a), 0));
        d.token.DragTo({p.x, p.y}, camera);
    }
    EXPECT_NEAR(d.token.transform().eulerAngles().z, 90, 1e-2f);
    // In this mode the pointer's way round the object must not shift it.
    ExpectNear(d.token.transform().position(), centre);
}

TEST(Moveable_Drag, AnAutomaticMoveRunsInGameTimeAndAGrabStopsIt) {
    Desk d;
    d.drawer.actionListOnEnd = &LoggingList("drawer fully out");
    // The second number is a speed in track value per second: a whole track at 0.5 takes two
    // seconds, and 60 frames bring it to 0.5. The tolerance of 0.02 leaves room for about two
    // frames.
    d.drawer.AutoMoveAlongTrack(1, 0.5f);  // two seconds to the end
    d.world.Step(60);
    EXPECT_NEAR(d.drawer.trackValue, 0.5f, 0.02f);
    EXPECT_TRUE(d.drawer.IsAutoMoving());
    // One frame more than the second that is left, so that rounding in the summed time cannot
    // leave the drawer just short of its end.
    d.world.Step(61);
    EXPECT_FLOAT_EQ(d.drawer.trackValue, 1);
    EXPECT_FALSE(d.drawer.IsAutoMoving());
    d.world.Step(2);
    EXPECT_EQ(LogCount("drawer fully out"), 1u);

    d.drawer.AutoMoveAlongTrack(0, 0.5f);
    d.world.Step(30);
    d.drawer.Grab(d.drawer.transform().position());
    // Read after the grab, while the drawer is on its way back to 0. The ten frames that follow
    // must not move it any further.
    const float held = d.drawer.trackValue;
    EXPECT_FALSE(d.drawer.IsAutoMoving());
    d.world.Step(10);
    EXPECT_FLOAT_EQ(d.drawer.trackValue, held);
}

TEST(Moveable_Drag, ADrawerIsRememberedAlongItsTrackAndLetGo) {
    Desk d;
    RememberMoveable& remember = *d.drawer.GetComponent<RememberMoveable>();
    // 0.75 of a 2-unit track is x = 1.5, the place the load has to restore.
    d.drawer.PlaceAt(0.75f);
    const std::string saved = remember.SaveData();

    // Changes everything the load must set right: the place, the switch, the hold and a running
    // move. Grab is called directly, as a finger could not reach a drawer that is switched off.
    d.drawer.PlaceAt(0);
    d.drawer.TurnOff();
    d.drawer.Grab({0, 0, 0});
    d.drawer.AutoMoveAlongTrack(0.25f, 0.1f);
    remember.LoadData(saved);
    EXPECT_FLOAT_EQ(d.drawer.trackValue, 0.75f);
    ExpectNear(d.drawer.transform().position(), {1.5f, 0, 0});
    EXPECT_FALSE(d.drawer.isHeld);
    EXPECT_FALSE(d.drawer.IsAutoMoving());
    EXPECT_TRUE(d.drawer.IsOn());

    // A damaged value leaves the drawer on its track.
    MoveableData broken;
    broken.objectID = 12;
    broken.isOn = true;
    // NaN compares false with both ends of the range, so a plain check against 0 and 1 would let
    // it through into the position. The load has to end at the start of the track instead.
    broken.trackValue = std::nanf("");
    remember.LoadData(Serializer::SaveScriptData(broken));
    EXPECT_FLOAT_EQ(d.drawer.trackValue, 0);
    ExpectNear(d.drawer.transform().position(), {0, 0, 0});
}

TEST(DragChecks, TracksWithoutExtentAndPlacesOffTheTrackAreReported) {
    struct Row {
        const char* components;
        const char* expected;
    };
    const Row rows[] = {
        {R"({"type": "DragTrack_Straight", "maxDistance": 0})",
         "(DragTrack_Straight).maxDistance: expected a length above 0, got 0"},
        {R"({"type": "DragTrack_Hinge", "maxAngle": 400})",
         "(DragTrack_Hinge).maxAngle: expected an angle above 0 and at most 360, got 400"},
        {R"({"type": "Moveable_Drag", "trackValue": 1.5})",
         "(Moveable_Drag).trackValue: expected a value from 0 to 1, got 1.5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        // A new copy for each row, so the problems found belong to that row's broken object alone.
        BrokenDemo demo;
        // Ends with a comma because it goes in front of the objects already in the scene's list.
        const std::string object = std::string(R"({"name": "Broken", "components": [)") + row.components + "]},";
        // Asserted, so that a scene file in which the text is not found fails here and not as a
        // problem that went unreported.
        ASSERT_TRUE(demo.Replace("scenes/Gallery.scene.json", R"("objects": [)", std::string(R"("objects": [)") + object));
        const std::string problems = demo.Problems();
        EXPECT_NE(problems.find(row.expected), std::string::npos) << problems;
    }
}

TEST(Moveable_Drag, AHeldObjectWithAPhysicsBodySlidesOnAfterRelease) {
    GTEST_SKIP() << "needs physics bodies (mass, friction, drag forces) in the engine";
}

}  // namespace
}  // namespace Kelv::test
