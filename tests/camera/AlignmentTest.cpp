// Objects that face a camera, objects seen only through some cameras, and timelines that take
// over the main camera.

#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "camera/AlignToCamera.h"
#include "camera/LimitVisibility.h"
#include "camera/MainCamera.h"
#include "camera/MainCameraMixer.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/media/PlayableDirector.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/media/TimelineAsset.h"
#include "save/RememberVisibility.h"

namespace Kelv::test {
namespace {

using engine::Vector3;

TEST(AlignToCamera, KeepsItsDistanceAndApparentSize) {
    struct Case {
        float distance;
        bool lockScale;
        Vector3 at;
        Vector3 expectedAt;
        float expectedDistance;
        Vector3 expectedScale;
    };
    // CamA sits at (0, 0, -10).
    for (const Case& c :
         {Case{0, false, {0, 0, -3}, {0, 0, -3}, 7, {2, 2, 1}}, Case{5, true, {0, 0, 0}, {0, 0, -5}, 5, {2, 2, 0}}}) {
        CameraWorld world;
        engine::GameObject* card = engine::GameObject::Create("Card");
        // The card stays inactive until its fields are set. The alignment is done on activation,
        // and no frame runs between SetActive(true) and the checks.
        card->SetActive(false);
        card->transform().SetPosition(c.at);
        card->transform().SetLocalScale({2, 2, 1});
        card->transform().SetEulerAngles({20, 0, 10});
        auto* align = card->AddComponent<AlignToCamera>();
        align->cameraToAlignTo = &world.camA();
        // A distance of 0 means "keep the present one": the card at z -3 is 7 from CamA at z -10,
        // and 7 is written back to the field. A distance of 5 moves the card to z -10 + 5 = -5
        // instead.
        align->distanceToCamera = c.distance;
        align->lockScale = c.lockScale;
        card->SetActive(true);
        EXPECT_NEAR((card->transform().position() - c.expectedAt).magnitude(), 0, 1e-4f) << c.distance;
        EXPECT_FLOAT_EQ(align->distanceToCamera, c.expectedDistance);
        // With lockScale on, x and y stay 2 and z becomes 0. Without it, the scale is left as it
        // was.
        EXPECT_TRUE(Vector3::ExactlyEqual(card->transform().localScale(), c.expectedScale)) << c.distance;
        // Turned about the vertical axis only: its own tilt stays.
        EXPECT_NEAR(card->transform().eulerAngles().x, 20, 1e-3f);
        EXPECT_NEAR(card->transform().eulerAngles().z, 10, 1e-3f);
    }
}

// `limit` is looked up in the finished room, so it has to be declared after `world`, whose
// construction creates the sign.
struct Limited {
    CameraWorld world{[](engine::Scene& scene) {
        engine::GameObject* sign = engine::GameObject::Create("Sign", &scene);
        sign->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* glow = engine::GameObject::Create("Glow", &scene);
        glow->transform().SetParent(&sign->transform(), false);
        glow->AddComponent<engine::SpriteRenderer>();
        auto* limit = sign->AddComponent<LimitVisibility>();
        limit->affectChildren = true;
        // CamA can be found here because CameraWorld adds its two game cameras before it calls
        // this function.
        limit->limitToCamera = engine::GameObject::Find("CamA")->GetComponent<_Camera>();
    }};
    LimitVisibility& limit = *engine::GameObject::Find("Sign")->GetComponent<LimitVisibility>();
    // Each call also checks that the child's renderer agrees with the parent's, which is how the
    // tests cover affectChildren. EXPECT is used because ASSERT cannot be used in a function that
    // returns a value.
    bool Shown() const {
        const bool own = engine::GameObject::Find("Sign")->GetComponent<engine::SpriteRenderer>()->enabled();
        const bool child = engine::GameObject::Find("Glow")->GetComponent<engine::SpriteRenderer>()->enabled();
        EXPECT_EQ(own, child);
        return own;
    }
};

TEST(LimitVisibility, ShowsOnlyThroughListedCamerasAndWhileBlendingFromThem) {
    Limited l;
    l.world.main().SetGameCamera(&l.world.camA());
    l.world.Step();
    EXPECT_EQ(l.limit.limitToCameras.size(), 1u);  // the single camera of older data moved into the list
    EXPECT_TRUE(l.Shown());
    l.world.main().SetGameCamera(&l.world.camB(), 1);
    l.world.Step();
    EXPECT_TRUE(l.Shown());  // still blending from CamA
    // 1.5 s is longer than the blend of 1 s, so CamA no longer has a part in the view.
    l.world.driver().RunFor(1.5);
    EXPECT_FALSE(l.Shown());
    l.world.main().SetGameCamera(&l.world.camA());
    // The lock outranks the camera list: CamA is attached again, yet the sign stays hidden.
    l.limit.isLockedOff = true;
    l.world.Step(2);
    EXPECT_FALSE(l.Shown());
}

TEST(LimitVisibility, HidingARememberedObjectLocksItsLimitAndTheLockIsSaved) {
    Limited l;
    // With the listed camera attached for the whole test, the lock alone decides whether the sign
    // shows.
    l.world.main().SetGameCamera(&l.world.camA());
    auto* remember = l.limit.gameObject().AddComponent<RememberVisibility>();
    l.world.Step();
    const std::string shown = remember->SaveData();
    l.limit.isLockedOff = true;
    l.world.Step();
    EXPECT_FALSE(l.Shown());
    const std::string hidden = remember->SaveData();
    // LoadData sets the lock at once, while the renderers follow on the next frame. That is why
    // the lock is checked before the step and the sign after it.
    remember->LoadData(shown);
    EXPECT_FALSE(l.limit.isLockedOff);
    l.world.Step();
    EXPECT_TRUE(l.Shown());
    remember->LoadData(hidden);
    EXPECT_TRUE(l.limit.isLockedOff);
}

// The director holds the address of `timeline`, so `timeline` is declared before `world`: it
// exists before the room is built and is destroyed after it.
struct Shots {
    engine::TimelineAsset timeline;
    CameraWorld world{[this](engine::Scene& scene) {
        auto* director = engine::GameObject::Create("Director", &scene)->AddComponent<engine::PlayableDirector>();
        director->playableAsset = &timeline;
        // A clip names its camera by key, so "a" and "b" in the tests' clips lead to CamA and CamB
        // through this table.
        director->references = {{"a", engine::GameObject::Find("CamA")}, {"b", engine::GameObject::Find("CamB")}};
    }};
    engine::PlayableDirector& director =
        *engine::GameObject::Find("Director")->GetComponent<engine::PlayableDirector>();

    explicit Shots(std::vector<engine::TimelineClip> clips) {
        // The room has already run its first frames by now, with no tracks in the timeline. The
        // tests call Play themselves once the clips are in.
        timeline.tracks = {{"Camera", MainCameraMixer::kTrackType, std::move(clips)}};
        world.driver().SetStep(0.25f);
        world.main().SetGameCamera(&world.camA());
        world.Step();
    }
    // The body of a destructor runs before the members are destroyed, so the director goes while
    // both the room and its timeline still exist.
    ~Shots() { engine::Object::DestroyImmediate(&director.gameObject()); }
    // Sets the time one step early and runs one frame of 0.25 s, so that the frame itself lands on
    // `t`. It needs a playing director and a `t` of at least 0.25.
    float ShakeAt(double t) {
        director.SetTime(t - 0.25);
        world.Step();
        return world.main().shakeStartIntensity;
    }
};

TEST(MainCameraMixer, ALoneShotBlendsItsViewAndShakeInAndOut) {
    // The clip starts at 0 s, lasts 2 s and eases for 0.5 s at both ends. At 0.25 s its weight is
    // 0.25 / 0.5 = 0.5, giving a shake of 5 * 0.5 * 0.2 = 0.5. At 1 s the weight is 1, and at 1.75
    // s it is back to 0.5.
    Shots s({{0, 2, 0.5, 0.5, "b", 5, ""}});
    s.director.Play();
    EXPECT_NEAR(s.ShakeAt(0.25), 5 * 0.5f * 0.2f, 1e-4f);
    EXPECT_TRUE(s.world.main().timelineOverride);
    EXPECT_NEAR(s.ShakeAt(1), 5 * 0.2f, 1e-4f);
    EXPECT_NEAR(s.ShakeAt(1.75), 5 * 0.5f * 0.2f, 1e-4f);
    // Stop must release the camera and end the shake by itself, as no frame runs before the
    // checks.
    s.director.Stop();
    EXPECT_FALSE(s.world.main().timelineOverride);
    EXPECT_FALSE(s.world.main().IsShaking());
}

TEST(MainCameraMixer, OverlappingShotsShakeByTheirWeights) {
    // The second clip has a shake of 0, so the result is the first one's share alone: 10 * 0.25 *
    // 0.2 = 0.5.
    Shots s({{0, 2, 0, 1, "a", 10, ""}, {1, 2, 1, 0, "b", 0, ""}});
    s.director.Play();
    // At 1.75 s the first shot weighs 0.25 and the second 0.75.
    EXPECT_NEAR(s.ShakeAt(1.75), 10 * 0.25f * 0.2f, 1e-4f);
    EXPECT_TRUE(s.world.main().timelineOverride);
}

TEST(MainCameraMixer, NoActiveShotHandsTheViewBack) {
    Shots s({{1, 1, 0, 0, "b", 0, ""}});
    // The shot ends at 2 s. A fixed length of 3 s keeps the timeline playing at 2.5 s, so the view
    // is given back by the gap and not by the end of the timeline.
    s.timeline.fixedDuration = 3;
    s.director.Play();
    s.ShakeAt(1.5);
    EXPECT_TRUE(s.world.main().timelineOverride);
    EXPECT_NEAR(s.world.main().transform().position().x, 10, 1e-3f);
    s.ShakeAt(2.5);  // past the shot, the timeline still playing
    EXPECT_TRUE(s.director.isPlaying());
    EXPECT_FALSE(s.world.main().timelineOverride);
}

}  // namespace
}  // namespace Kelv::test
