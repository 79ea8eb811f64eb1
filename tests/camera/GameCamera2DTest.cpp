// The 2D game camera: following with a dead zone, limits, snapping and shift.

#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "camera/GameCamera2D.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/media/Camera.h"

namespace Kelv::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// Places a 2D camera and a target object in a small world, moves the target, runs frames and
// checks the offset the camera works out. The set-up lambda creates both objects, and the
// references below it look them up by name, so the world has to stay the first member. After() is
// the path each case takes: put the target somewhere, step, read the offset back. Both axes begin
// locked, so a test first unlocks the ones it wants to see move.
struct Follow {
    CameraWorld world{[](engine::Scene& scene) {
        engine::GameObject* object = engine::GameObject::Create("Follow", &scene);
        object->transform().SetPosition({0, 0, -10});
        object->AddComponent<engine::Camera>();
        object->AddComponent<GameCamera2D>();
        engine::GameObject::Create("Target", &scene);
    }};
    GameCamera2D& camera = *engine::GameObject::Find("Follow")->GetComponent<GameCamera2D>();
    engine::Transform& target = engine::GameObject::Find("Target")->transform();

    Follow() {
        camera.target = &target.gameObject();
        // With no damping the offset arrives within one step, which lets the tests compare exact
        // values after a single frame.
        camera.dampSpeed = 0;
    }
    Vector2 After(Vector3 at, int frames = 1) {
        target.SetPosition(at);
        world.Step(frames);
        return camera.GetPerspectiveOffset();
    }
};

TEST(GameCamera2D, BothAxesLockedNeverMoves) {
    Follow f;
    const Vector2 o = f.After({5, 5, 0});
    EXPECT_FLOAT_EQ(o.x, 0);
    EXPECT_FLOAT_EQ(o.y, 0);
    EXPECT_TRUE(Vector3::ExactlyEqual(f.camera.transform().position(), Vector3(0, 0, -10)));
}

TEST(GameCamera2D, FollowsOutsideItsDeadZone) {
    Follow f;
    f.camera.lockHorizontal = false;
    f.camera.freedom = {1, 0};
    // The dead zone reaches 1 unit either way: a target at 0.5 is inside it and moves nothing,
    // while one at 3 pulls the camera 3 - 1 = 2.
    EXPECT_FLOAT_EQ(f.After({0.5f, 0, 0}).x, 0);
    EXPECT_FLOAT_EQ(f.After({3, 0, 0}).x, 2);
}

TEST(GameCamera2D, AShiftInsideTheDeadZoneDoesNotGrow) {
    Follow f;
    f.camera.lockHorizontal = false;
    f.camera.freedom = {1, 0};
    f.camera.afterOffset = {0.5f, 0};
    f.After({3, 0, 0});
    // The shift is added once, after the dead zone: 3 - 1 + 0.5 = 2.5. If it fed back into the
    // next frame's measurement, 30 more frames with a still target would change the result.
    const float held = f.After({3, 0, 0}, 30).x;
    EXPECT_FLOAT_EQ(held, 2.5f);
}

TEST(GameCamera2D, OrthographicCameraMovesToItsTarget) {
    Follow f;
    f.camera.lockHorizontal = false;
    f.camera.lockVertical = false;
    f.After({4, 1, 0});
    const Vector3 at = f.camera.transform().position();
    EXPECT_FLOAT_EQ(at.x, 4);
    EXPECT_FLOAT_EQ(at.y, 1);
    // The camera keeps its own depth and does not take the target's z of 0.
    EXPECT_FLOAT_EQ(at.z, -10);
}

TEST(GameCamera2D, LimitsAndSnapping) {
    struct Case {
        Vector2 range;
        float targetX;
        bool snap;
        float unit;
        float offset;
    };
    // In turn: a range given high to low still limits 8 to 5; a range of one point pins -3 to 2;
    // 1.3 / 0.5 = 2.6 rounds to 3 units, or 1.5; 1.25 / 0.5 = 2.5 is a tie that goes to the even
    // 2, or 1.0; a unit of 0 leaves 1.3 unsnapped.
    for (const Case& c :
         {Case{{5, -5}, 8, false, 0, 5}, Case{{2, 2}, -3, false, 0, 2}, Case{{-9, 9}, 1.3f, true, 0.5f, 1.5f},
          Case{{-9, 9}, 1.25f, true, 0.5f, 1.0f}, Case{{-9, 9}, 1.3f, true, 0, 1.3f}}) {
        SCOPED_TRACE(c.targetX);
        Follow f;
        f.camera.lockHorizontal = false;
        f.camera.limitHorizontal = true;
        f.camera.constrainHorizontal = c.range;
        f.camera.doSnapping = c.snap;
        f.camera.unitSnap = c.unit;
        EXPECT_FLOAT_EQ(f.After({c.targetX, 0, 0}).x, c.offset);
    }
}

TEST(GameCamera2D, AJumpLandsOnTheTargetDespiteDamping) {
    Follow f;
    f.camera.lockHorizontal = false;
    f.camera.dampSpeed = 0.5f;
    f.After({2, 0, 0}, 5);  // the damper is part-way
    f.target.SetPosition({6, 0, 0});
    f.camera.MoveCameraInstant();
    EXPECT_FLOAT_EQ(f.camera.GetPerspectiveOffset().x, 6);
    // A further frame shows that the jump also settled the damper; left-over damping state would
    // pull the offset away from 6 again.
    f.world.Step();
    EXPECT_FLOAT_EQ(f.camera.GetPerspectiveOffset().x, 6);
}

TEST(GameCamera2D, APerspectiveCameraOnItsOwnAxisGivesNoShift) {
    Follow f;
    f.camera.GetCamera()->orthographic = false;
    f.camera.lockHorizontal = false;
    f.camera.lockVertical = false;
    // Level with the camera there is no depth to divide by.
    const Vector2 o = f.After({3, 3, -10});
    // A NaN or an infinity from a zero depth would fail here, since neither compares equal to 0.
    EXPECT_FLOAT_EQ(o.x, 0);
    EXPECT_FLOAT_EQ(o.y, 0);
    EXPECT_TRUE(Vector3::ExactlyEqual(f.camera.transform().position(), Vector3(0, 0, -10)));
}

}  // namespace
}  // namespace Kelv::test
