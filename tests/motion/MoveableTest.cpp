// Moveable objects and the transform action that drives them.

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "actions/Cutscene.h"
#include "actions/MoveableActions.h"
#include "camera/CameraWorld.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "motion/Marker.h"
#include "motion/Moveable.h"
#include "save/MoveableData.h"
#include "save/RememberMoveable.h"

namespace Kelv::test {
namespace {

using engine::AnimationCurve;
using engine::Quaternion;
using engine::Vector3;

// The drawer is a child of a desk at x = 5 and sits at local 0, so local and world places differ
// by 5 and a mix-up of the two shows in the numbers.
struct Prop {
    CameraWorld world{[](engine::Scene& scene) {
        engine::GameObject* parent = engine::GameObject::Create("Desk", &scene);
        parent->transform().SetPosition({5, 0, 0});
        engine::GameObject* drawer = engine::GameObject::Create("Drawer", &scene);
        drawer->transform().SetParent(&parent->transform(), false);
        drawer->AddComponent<Moveable>();
        engine::GameObject::Create("Mark", &scene)->AddComponent<Marker>();
    }};
    // Found by name once `world` has built the scene; these members have to stay below it.
    Moveable& moveable = *engine::GameObject::Find("Drawer")->GetComponent<Moveable>();
    engine::Transform& place = moveable.transform();

    // A quarter of a second has an exact binary value, so summed frame times carry no rounding
    // error.
    Prop() { world.driver().SetStep(0.25f); }
    // Moves in local space. `clear` decides whether moves of other kinds already under way are
    // stopped, and `curve` matters only to MoveMethod::CustomCurve.
    void Slide(Vector3 to, MoveMethod method, float seconds, const AnimationCurve* curve = nullptr, bool clear = true) {
        moveable.Move(to, method, false, seconds, TransformType::Translate, false, curve, clear);
    }
    // Rounds to whole frames, so times should be multiples of 0.25: 1.5 seconds are 6 frames.
    void Seconds(float s) { world.Step(static_cast<int>(std::lround(s / 0.25f))); }
};

// `along` is the share of the way covered after `at` of 2 seconds. Smooth follows a half cosine: a
// quarter of the time gives (1 - cos 45) / 2 = 0.146. EaseOut follows a sine: half of the time
// gives sin 45 = 0.707.
TEST(Moveable, EasingShapesTheWayAndTheEndIsExact) {
    struct Case {
        MoveMethod method;
        float at;
        float along;
    };
    for (const Case& c : {Case{MoveMethod::Linear, 1, 0.5f}, Case{MoveMethod::Smooth, 1, 0.5f},
                          Case{MoveMethod::Smooth, 0.5f, 0.1464466f}, Case{MoveMethod::EaseOut, 1, 0.7071068f}}) {
        Prop p;
        p.Slide({4, 0, 0}, c.method, 2);
        p.Seconds(c.at);
        EXPECT_NEAR(p.place.localPosition().x, 4 * c.along, 1e-4f) << static_cast<int>(c.method) << " " << c.at;
        EXPECT_TRUE(p.moveable.IsMoving(TransformType::Translate));
        p.Seconds(2);
        // Exact equality, because the last frame has to set the target itself and not a value
        // worked out close to it.
        EXPECT_TRUE(Vector3::ExactlyEqual(p.place.localPosition(), Vector3(4, 0, 0)));
        EXPECT_FALSE(p.moveable.IsMoving(TransformType::CopyMarker));
    }
}

TEST(Moveable, CurvesMayOvershootAndAMissingCurveJumps) {
    Prop p;
    // The curve rises to 2, so at 1.5 of 2 seconds it gives 0.75 x 2 = 1.5, beyond the target at
    // 1. When the time is up the target counts and not the curve's last value.
    AnimationCurve overshoot = AnimationCurve::Linear(0, 0, 1, 2);
    p.Slide({1, 0, 0}, MoveMethod::CustomCurve, 2, &overshoot);
    p.Seconds(1.5f);
    EXPECT_NEAR(p.place.localPosition().x, 1.5f, 1e-4f);
    p.Seconds(1);
    EXPECT_FLOAT_EQ(p.place.localPosition().x, 1);

    Prop q;
    // Without a curve there is nothing to follow, so the drawer is at its target after a single
    // frame in spite of the two seconds.
    q.Slide({1, 0, 0}, MoveMethod::CustomCurve, 2, nullptr);
    q.Seconds(0.25f);
    EXPECT_FLOAT_EQ(q.place.localPosition().x, 1);
}

// No frame runs before the check: a move with no way to go must not count as moving for its two
// seconds.
TEST(Moveable, AMoveToWhereItIsCompletesAtOnce) {
    Prop p;
    p.place.SetLocalPosition({1, 2, 3});
    p.Slide({1, 2, 3}, MoveMethod::Linear, 2);
    EXPECT_FALSE(p.moveable.IsMoving(TransformType::Translate));
}

// From 350 to 10 the short way is 20 degrees forward. At one second that makes 350 + 15 = 365,
// read as 5; at 1.5 seconds 350 + 22.5 = 372.5, read as 12.5. The long way round would pass
// through 180.
TEST(Moveable, ATurnPastZeroTakesTheShortWay) {
    Prop p;
    p.place.SetLocalEulerAngles({0, 0, 350});
    AnimationCurve overshoot = AnimationCurve::Linear(0, 0, 1, 1.5f);
    p.moveable.Move({0, 0, 10}, MoveMethod::CustomCurve, false, 2, TransformType::Rotate, false, &overshoot, true);
    p.Seconds(1);  // 0.75 of a 20-degree turn
    EXPECT_NEAR(std::fmod(p.place.localEulerAngles().z + 360, 360), 5, 0.05f);
    p.Seconds(0.5f);  // 1.125: past the target
    EXPECT_NEAR(p.place.localEulerAngles().z, 12.5f, 0.05f);
}

// The turn has 1.5 seconds left when the slide starts, so only the flag can have ended it.
TEST(Moveable, ClearExistingDecidesWhetherOtherMovesGoOn) {
    for (const bool clear : {false, true}) {
        Prop p;
        p.moveable.Move({0, 0, 90}, MoveMethod::Linear, false, 2, TransformType::Rotate, true, nullptr, true);
        p.Seconds(0.5f);
        p.Slide({1, 0, 0}, MoveMethod::Linear, 1, nullptr, clear);
        EXPECT_EQ(p.moveable.IsMoving(TransformType::Rotate), !clear);
    }
}

TEST(Moveable, ATimedWorldScaleWarnsAndScalesLocally) {
    // Asked for in world space, a scale over time is logged and then carried out in local space,
    // which is why inWorldSpace reads false afterwards.
    Prop p;
    p.moveable.Move({2, 2, 2}, MoveMethod::Linear, true, 1, TransformType::Scale, false, nullptr, true);
    EXPECT_EQ(LogCount("Cannot change the world-space scale value of Drawer over time."), 1u);
    p.Seconds(1);
    EXPECT_TRUE(Vector3::ExactlyEqual(p.place.localScale(), Vector3(2, 2, 2)));
    EXPECT_FALSE(p.moveable.inWorldSpace);
}

TEST(Moveable, CopiesAMarkerInstantlyOrOverTime) {
    Prop p;
    engine::Transform& mark = engine::GameObject::Find("Mark")->transform();
    mark.SetPosition({1, 1, 0});
    mark.SetEulerAngles({0, 0, 30});
    mark.SetLocalScale({2, 1, 1});
    p.moveable.Move(*mark.gameObject().GetComponent<Marker>(), MoveMethod::Linear, true, 1, nullptr);
    EXPECT_TRUE(p.moveable.IsMoving(TransformType::CopyMarker));
    p.Seconds(1);
    // Checked in world space, since the drawer's local place is offset by its desk while the
    // marker has no parent.
    EXPECT_NEAR((p.place.position() - Vector3(1, 1, 0)).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(p.place.eulerAngles().z, 30, 1e-3f);
    EXPECT_TRUE(Vector3::ExactlyEqual(p.place.localScale(), Vector3(2, 1, 1)));

    Prop q;
    // With zero seconds the copy is complete when the call returns; no frame runs before the
    // check.
    q.moveable.Move(*engine::GameObject::Find("Mark")->GetComponent<Marker>(), MoveMethod::Linear, true, 0, nullptr);
    EXPECT_NEAR((q.place.position() - engine::GameObject::Find("Mark")->transform().position()).magnitude(), 0, 1e-4f);
}

TEST(Moveable, SavingMidMoveKeepsTheTargetsAndLoadingStops) {
    Prop p;
    p.Slide({3, 0, 0}, MoveMethod::Linear, 2);
    // Passing false for the last argument keeps the slide going, so the save has two targets to
    // store.
    p.moveable.Move({0, 0, 40}, MoveMethod::Linear, false, 2, TransformType::Rotate, true, nullptr, false);
    p.Seconds(0.5f);
    MoveableData euler;
    // Stands for the place filled in beforehand. SaveData has to replace it with the target while
    // a slide is running.
    euler.LocX = -1;  // the present place, as the remember component fills it
    p.moveable.SaveData(euler);
    EXPECT_FLOAT_EQ(euler.LocX, 5 + 3);  // the world place of the local target
    EXPECT_TRUE(euler.doEulerRotation);
    EXPECT_FLOAT_EQ(euler.RotZ, 40);

    // This turn is not by Euler angles, so the same fields hold a quaternion: for 60 degrees RotZ
    // is sin 30 = 0.5 and RotW is cos 30 = 0.866, not degrees as in the save before.
    p.moveable.Move({0, 0, 60}, MoveMethod::Linear, false, 2, TransformType::Rotate, false, nullptr, true);
    MoveableData turn;
    p.moveable.SaveData(turn);
    EXPECT_FALSE(turn.doEulerRotation);
    const Quaternion target = Quaternion::Euler(0, 0, 60);
    EXPECT_FLOAT_EQ(turn.RotW, target.w);
    EXPECT_FLOAT_EQ(turn.RotZ, target.z);

    Prop q;
    q.Slide({3, 0, 0}, MoveMethod::Linear, 2);
    // Loading stops the slide and puts the drawer straight at the saved turn, without a frame in
    // between.
    q.moveable.LoadData(turn);
    EXPECT_NEAR(q.place.localEulerAngles().z, 60, 1e-3f);
    EXPECT_FALSE(q.moveable.IsMoving(TransformType::Translate));
    MoveableData idle;
    q.moveable.SaveData(idle);
    EXPECT_TRUE(idle.doEulerRotation);
}

TEST(Moveable, ARememberedMoveableLoadsAtTheEndOfItsMove) {
    Prop p;
    auto* remember = p.place.gameObject().AddComponent<RememberMoveable>();
    p.Slide({3, 0, 0}, MoveMethod::Linear, 2);
    // At this moment the drawer is at 3 x 0.5 / 2 = 0.75, but the save holds the target, so the
    // load ends at 3. The move runs on after the save, and the load has to stop it too.
    p.Seconds(0.5f);
    const std::string saved = remember->SaveData();
    p.Seconds(0.5f);
    remember->LoadData(saved);
    EXPECT_FALSE(p.moveable.IsMoving(TransformType::Translate));
    EXPECT_NEAR(p.place.localPosition().x, 3, 1e-5f);
}

// A cutscene on the desk with one action that turns the drawer by 90 degrees in one second. `prop`
// is declared before `list` because the desk must exist when the cutscene is added to it.
struct Button {
    Prop prop;
    Cutscene& list;
    ActionTransform* action = nullptr;

    Button() : list(*engine::GameObject::Find("Desk")->AddComponent<Cutscene>()) {
        auto turn = std::make_unique<ActionTransform>();
        turn->linkedProp = &prop.moveable;
        turn->transformType = TransformType::Rotate;
        // Makes newVector an amount added to the present angle instead of an angle to reach.
        turn->toBy = ToBy::By;
        turn->newVector = {0, 0, 90};
        turn->doEulerRotation = true;
        turn->transitionTime = 1;
        turn->willWait = true;
        action = turn.get();
        list.actions.push_back(std::move(turn));
    }
    float Angle() const { return prop.place.localEulerAngles().z; }
};

// Each run lasts 1.5 seconds, longer than the turn. The target has to be worked out anew each
// time: one kept from the first run would leave the second at 90.
TEST(ActionTransform, EveryRunOfARelativeTurnTurnsAgain) {
    Button b;
    b.list.Interact();
    b.prop.Seconds(1.5f);
    EXPECT_NEAR(b.Angle(), 90, 1e-3f);
    b.list.Interact();
    b.prop.Seconds(1.5f);
    EXPECT_NEAR(b.Angle(), 180, 1e-3f);
}

// The skip comes at about 45 degrees. It has to finish the turn already begun, at 90; adding the
// relative turn once more from there would give 135.
TEST(ActionTransform, ASkipMidTurnEndsWhereTheTurnWasGoing) {
    Button b;
    b.list.Interact();
    b.prop.Seconds(0.5f);
    b.list.Skip();
    b.prop.Seconds(0.25f);
    EXPECT_NEAR(b.Angle(), 90, 1e-3f);
    EXPECT_FALSE(b.prop.moveable.IsMoving(TransformType::Rotate));
}

}  // namespace
}  // namespace Kelv::test
