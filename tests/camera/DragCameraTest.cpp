// The drag camera, parallax layers and the screen-fit and hiding game scripts.

#include <cmath>

#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "camera/GameCamera2DDrag.h"
#include "camera/Parallax2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/media/Camera.h"
#include "engine/media/Screen.h"
#include "game/props/CameraController.h"
#include "game/props/CameraScale.h"
#include "save/RememberTransform.h"

namespace Kelv::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// `camera` is found by name in the finished room, so it must be declared after `world`.
struct Drag {
    CameraWorld world{[](engine::Scene& scene) {
        engine::GameObject* object = engine::GameObject::Create("Drag", &scene);
        object->transform().SetPosition({1, 2, -10});
        object->AddComponent<engine::Camera>();
        object->AddComponent<GameCamera2DDrag>();
    }};
    GameCamera2DDrag& camera = *engine::GameObject::Find("Drag")->GetComponent<GameCamera2DDrag>();

    Drag() {
        world.driver().SetStep(1.0f / 60);
        world.main().SetGameCamera(&camera);
        // Offsets and speeds are cleared after the room's first frames, so each test starts from
        // rest at the start position (1, 2).
        camera.xPos = camera.yPos = camera.deltaX = camera.deltaY = 0;
    }
    // A steady drag (noInput stands for the finger: the test world has no touch on screen).
    void Push(Vector2 pixelsPerSecond, int frames = 1) {
        // The input stays set after the call, so frames run later repeat the last push until
        // another replaces it.
        camera.noInput = pixelsPerSecond;
        world.Step(frames);
    }
};

TEST(GameCamera2DDrag, ABriskDragSetsTheSpeedAtOnceAndReleaseCoasts) {
    Drag d;
    d.Push({1000, 0});
    // The full speed of 5 is there after a single frame, with no build-up. The offset turns
    // negative because the view moves against the finger, and a second frame doubles it to -0.10.
    EXPECT_FLOAT_EQ(d.camera.deltaX, 5);
    EXPECT_NEAR(d.camera.xPos, -0.05f, 1e-6f);
    d.Push({1000, 0});
    EXPECT_NEAR(d.camera.xPos, -0.10f, 1e-6f);
    d.Push({0, 0});
    // One frame of 1/60 s without input takes a twelfth off the speed: 5 becomes about 4.58. Over
    // 600 frames that shrinks to practically nothing.
    EXPECT_NEAR(d.camera.deltaX, 5 * 11.0f / 12, 1e-5f);
    d.Push({0, 0}, 600);
    EXPECT_NEAR(d.camera.deltaX, 0, 1e-4f);
    // The view is the start position plus the offset; the main camera shows it.
    const Vector3 at = d.camera.transform().position();
    EXPECT_NEAR(at.x, 1 + d.camera.xPos, 1e-5f);
    EXPECT_FLOAT_EQ(at.y, 2);
    EXPECT_FLOAT_EQ(at.z, -10);
    EXPECT_NEAR(d.world.main().transform().position().x, at.x, 1e-5f);
}

TEST(GameCamera2DDrag, InvertedAxesMoveWithTheFinger) {
    Drag d;
    d.camera.invertX = true;
    d.camera.invertY = false;
    // The same push on both axes gives opposite signs, because only x is inverted.
    d.Push({1000, 1000});
    EXPECT_NEAR(d.camera.xPos, 0.05f, 1e-6f);
    EXPECT_NEAR(d.camera.yPos, -0.05f, 1e-6f);
}

TEST(GameCamera2DDrag, LimitedAxesSlowNearTheirBoundsAndStopAtThem) {
    struct Case {
        float minX, maxX;
        bool invert;
        float start, push, scale;
    };
    // Heading for a bound within 5 units scales the speed by the distance left / 5; bounds given
    // the wrong way round are used swapped.
    for (const Case& c :
         {Case{-10, 10, true, 8, 1000, 0.4f}, Case{-10, 10, false, -8, 1000, 0.4f}, Case{10, -10, true, 8, 1000, 0.4f},
          Case{-10, 10, true, 0, 1000, 1}, Case{-10, 10, true, 8, -1000, 1}}) {
        // Starting at 8 and moving towards 10 leaves 2 units, so the speed is 5 * 2 / 5 = 2. The
        // second case mirrors this at -8, and the third has its bounds swapped. From 0 the bound
        // is 10 away, and from 8 with the push reversed the view moves away from it, so both keep
        // the full 5.
        Drag d;
        d.camera.xLock = RotationLock::Limited;
        d.camera.minX = c.minX;
        d.camera.maxX = c.maxX;
        d.camera.invertX = c.invert;
        d.camera.xPos = c.start;
        d.Push({c.push, 0});
        EXPECT_NEAR(std::fabs(d.camera.deltaX), 5 * c.scale, 1e-4f) << c.start << " " << c.push;
        // 2000 more frames give the view ample time to reach the bound, where it must stop without
        // passing it.
        d.Push({c.push, 0}, 2000);
        EXPECT_LE(d.camera.xPos, 10);
        EXPECT_GE(d.camera.xPos, -10);
    }
}

TEST(GameCamera2DDrag, ALockedAxisKeepsItsOffset) {
    Drag d;
    d.camera.yLock = RotationLock::Locked;
    // The offset of 3 must not show: a locked axis reports 0 for y, while the free x axis adds its
    // own offset of 1 to the scrolled distance.
    d.camera.yOffset = 3;
    d.camera.xOffset = 1;
    d.Push({1000, 1000}, 3);
    EXPECT_FLOAT_EQ(d.camera.yPos, 0);
    EXPECT_FLOAT_EQ(d.camera.GetPerspectiveOffset().y, 0);
    EXPECT_NEAR(d.camera.GetPerspectiveOffset().x, d.camera.xPos + 1, 1e-6f);
}

TEST(GameCamera2DDrag, APerspectiveCameraInA2DSceneShiftsItsProjection) {
    Drag d;
    engine::Camera& lens = *d.camera.GetComponent<engine::Camera>();
    // A perspective lens in a 2D scene keeps its transform where it is. The scrolled distance goes
    // into the vanishing point of the projection instead.
    lens.orthographic = false;
    d.camera._is2D = true;
    d.Push({1000, 0}, 2);
    EXPECT_TRUE(Vector3::ExactlyEqual(d.camera.transform().position(), Vector3(1, 2, -10)));
    ASSERT_TRUE(lens.hasVanishingPoint());
    EXPECT_NEAR(lens.vanishingPoint().x, d.camera.xPos, 1e-6f);
}

TEST(GameCamera2DDrag, ThePlayerInputDragsOnlyTheAttachedDragCamera) {
    Drag d;
    EXPECT_TRUE(d.camera.isDragControlled);
    const Vector3 before = d.camera.transform().position();
    // A slow press that never moves 10 pixels is no camera drag.
    d.world.driver().Hold({360, 640}, 0.5);
    EXPECT_TRUE(Vector3::ExactlyEqual(d.camera.transform().position(), before));
    // The finger moves 300 pixels to the left, so the view moves to the right and x grows. The 30
    // frames that follow let it coast.
    d.world.driver().Drag({500, 640}, {200, 640}, 10);
    d.world.Step(30);
    EXPECT_GT(d.camera.transform().position().x, before.x + 0.5f);
}

TEST(GameCamera2DDrag, AViewRestoredFromARememberedPlaceScrollsOnFromThere) {
    TransformData record;
    float scrolled = 0;
    {
        // The inner block destroys the first room before the second is built, so the two never
        // exist together. Only the record and the scrolled distance pass from one to the other.
        Drag d;
        d.camera.xLock = RotationLock::Limited;
        d.camera.minX = -8;
        d.camera.maxX = 8;
        d.Push({-1000, 0}, 30);
        // Lets the view come to rest, so that the saved place is final and the speed expected
        // after loading is 0.
        d.Push({0, 0}, 600);
        scrolled = d.camera.xPos;
        // Without a real scroll, the checks below would also pass for a view that was never
        // restored.
        ASSERT_GT(scrolled, 1);
        record = d.camera.gameObject().AddComponent<RememberTransform>()->SaveTransformData();
    }
    // A fresh room, as after a restart: the view starts at its start until the record arrives.
    Drag d;
    d.camera.xLock = RotationLock::Limited;
    d.camera.minX = -8;
    d.camera.maxX = 8;
    d.camera.gameObject().AddComponent<RememberTransform>()->LoadTransformData(record);
    // A push of zero adds no movement of its own. It just runs the two frames in which the view
    // takes up the loaded place.
    d.Push({0, 0}, 2);
    // The offset has to come back along with the transform. Otherwise the next frame would place
    // the view at its start again, or a drag would scroll on from 0.
    EXPECT_NEAR(d.camera.xPos, scrolled, 1e-5f);
    EXPECT_FLOAT_EQ(d.camera.deltaX, 0);
    EXPECT_NEAR(d.camera.transform().position().x, 1 + scrolled, 1e-5f);
    EXPECT_FLOAT_EQ(d.camera.transform().position().y, 2);
    EXPECT_NEAR(d.world.main().transform().position().x, 1 + scrolled, 1e-5f);
    // And it scrolls on from there.
    d.Push({1000, 0}, 1);
    // From more than 1, the bound at -8 is over 5 units away, so nothing slows this frame and it
    // moves the usual 0.05.
    EXPECT_NEAR(d.camera.xPos, scrolled - 0.05f, 1e-5f);
}

struct Layers {
    CameraWorld world{[](engine::Scene& scene) {
        engine::GameObject* parent = engine::GameObject::Create("Layers", &scene);
        // The parent stands at x 100 to show that the layers scroll in local space: none of the
        // expected positions contains the 100.
        parent->transform().SetPosition({100, 0, 0});
        for (const char* name : {"Far", "Near", "Still"}) {
            engine::GameObject* layer = engine::GameObject::Create(name, &scene);
            layer->transform().SetParent(&parent->transform(), false);
            layer->transform().SetLocalPosition({1, 2, 3});
            layer->AddComponent<Parallax2D>();
        }
    }};
    Parallax2D& Layer(const char* name) { return *engine::GameObject::Find(name)->GetComponent<Parallax2D>(); }
    Vector3 At(const char* name) { return engine::GameObject::Find(name)->transform().localPosition(); }
};

TEST(Parallax2D, LayersFollowTheRenderingCameraByDepth) {
    Layers l;
    Parallax2D& far = l.Layer("Far");
    far.xScroll = far.yScroll = true;
    // The view at (10, 4) moves this layer by half: x is 1 + 10 * 0.5 = 6, and y is 2 + 4 * 0.5
    // plus the offset of 1, which makes 5.
    far.depth = 0.5f;
    far.yOffset = 1;
    Parallax2D& near = l.Layer("Near");
    near.xScroll = true;
    // A negative depth moves the layer against the view: 10 * -1 = -10, held at the bound of -3,
    // so x ends at 1 - 3 = -2.
    near.depth = -1;
    near.limitX = true;
    near.minX = 3;  // bounds the wrong way round are used swapped
    near.maxX = -3;
    l.Layer("Still").depth = 1;                     // scrolls on no axis
    l.world.main().SetGameCamera(&l.world.camB());  // the view moves to (10, 4)
    l.world.Step();
    EXPECT_NEAR(l.At("Far").x, 1 + 5, 1e-5f);
    EXPECT_NEAR(l.At("Far").y, 2 + 2 + 1, 1e-5f);
    EXPECT_FLOAT_EQ(l.At("Far").z, 3);
    EXPECT_NEAR(l.At("Near").x, 1 - 3, 1e-5f);
    EXPECT_FLOAT_EQ(l.At("Near").y, 2);
    EXPECT_TRUE(Vector3::ExactlyEqual(l.At("Still"), Vector3(1, 2, 3)));
}

TEST(Parallax2D, TheCursorAtTheScreensCentreGivesNoOffset) {
    Layers l;
    Parallax2D& far = l.Layer("Far");
    far.reactsTo = ParallaxReactsTo::Cursor;
    far.xScroll = far.yScroll = true;
    far.depth = 1;
    // (360, 640) is the middle of a screen of 720 by 1280. With a depth of 1 and both axes on, a
    // cursor away from the middle would show up as an offset.
    l.world.driver().Hold({360, 640}, 0.1);
    EXPECT_NEAR(far.perspectiveOffset.x, 0, 0.01f);
    EXPECT_NEAR(far.perspectiveOffset.y, 0, 0.01f);
}

TEST(CameraScale, FitsTheSizeToTheScreensShape) {
    struct Case {
        int w, h;
        float size;
    };
    // The size is scaled by the shape 375:812 over the screen's own shape. For 720 by 1280 that is
    // 0.4618 / 0.5625 = 0.821, so 10 becomes 8.2102. A screen of 375 by 812 has the factor 1 and
    // keeps 10.
    for (const Case& c : {Case{720, 1280, 8.2102f}, Case{375, 812, 10}}) {
        CameraWorld world;
        engine::Screen::SetSize(c.w, c.h);
        world.Step();
        // Inactive while it is put together, so the creation hook sees the fields.
        engine::GameObject* object = engine::GameObject::Create("Fit");
        object->SetActive(false);
        engine::Camera* own = object->AddComponent<engine::Camera>();
        own->orthographicSize = 10;
        engine::Camera* child = engine::GameObject::Create("Child")->AddComponent<engine::Camera>();
        // The child starts at 3 but must end with the size of the object's own camera. Scaling its
        // own 3 would give about 2.46.
        child->orthographicSize = 3;
        auto* scale = object->AddComponent<CameraScale>();
        scale->_activate = true;
        // The null entry checks that an empty slot in the list is passed over.
        scale->_childCams = {child, nullptr};
        object->SetActive(true);
        EXPECT_NEAR(own->orthographicSize, c.size, 1e-3f) << c.w;
        EXPECT_NEAR(child->orthographicSize, c.size, 1e-3f) << c.w;
    }
}

TEST(CameraScale, WarnsWithoutItsOwnCamera) {
    CameraWorld world{
        [](engine::Scene& scene) { engine::GameObject::Create("Lens", &scene)->AddComponent<CameraScale>(); }};
    EXPECT_EQ(LogCount("Lens has no Camera component to fit to the screen"), 1u);
}

TEST(CameraController, HidesItsObjectsOnTheFirstFrame) {
    CameraWorld world{[](engine::Scene& scene) {
        engine::GameObject* a = engine::GameObject::Create("A", &scene);
        engine::GameObject::Create("B", &scene);
        // The entry "gone" holds no object and must not keep "A" from being hidden. "B" is not
        // listed, so it stays active.
        engine::GameObject::Create("Hider", &scene)->AddComponent<CameraController>()->_dic = {{"a", a}, {"gone", {}}};
    }};
    EXPECT_FALSE(world.driver().FindObject("A")->activeSelf());
    EXPECT_TRUE(world.driver().FindObject("B")->activeSelf());
}

}  // namespace
}  // namespace Kelv::test
