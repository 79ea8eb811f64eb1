// The main camera: following and switching game cameras, fades and cross-fades, shakes, saving.

#include <gtest/gtest.h>

#include <cmath>

#include "CameraWorld.h"
#include "core/StateHandler.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/media/DrawList.h"
#include "engine/media/Texture.h"
#include "save/ConstantID.h"
#include "save/PlayerData.h"

namespace Kelv::test {
namespace {

using engine::Vector3;

// Runs the main camera through whole frames of a small world and checks what they leave in its
// position, opacity, shake values and the engine's draw list. Time passes only by stepping, at 60
// frames a second, so a test that needs something finished steps slightly past its nominal length.
// The black texture is one static object, which lets the fade tests recognise it in the draw list
// by its address.
engine::Texture* BlackTexture() {
    static engine::Texture texture("Black", "black.png", 4, 4);
    return &texture;
}

// Steps until `seconds` of game time have passed (frames of 1/60 s).
void StepSeconds(CameraWorld& w, float seconds) { w.Step(static_cast<int>(std::lround(seconds * 60))); }

TEST(MainCameraSwitch, ATransitionBlendsOverItsTimeThenCopiesTheNewCamera) {
    CameraWorld w;
    MainCamera& main = w.main();
    main.SetGameCamera(&w.camA());
    w.Step();
    main.SetGameCamera(&w.camB(), 2, MoveMethod::Linear);
    StepSeconds(w, 1);
    // Half of a linear 2 s blend has passed, so x is midway between 0 and camera B's 10. The
    // tolerance allows for a frame more or less.
    const Vector3 halfway = main.transform().position();
    EXPECT_NEAR(halfway.x, 5, 0.1f);
    EXPECT_NEAR(halfway.y, 2, 0.05f);
    // This brings the total to 2.1 s, just past the blend's end. From then on the view is a copy
    // of camera B, so the positions are compared exactly and not within a tolerance.
    StepSeconds(w, 1.1f);
    EXPECT_EQ(main.mainCameraMode, MainCameraMode::NormalSnap);
    EXPECT_TRUE(Vector3::ExactlyEqual(main.transform().position(), w.camB().transform().position()));
}

TEST(MainCameraSwitch, RetainingThePreviousSpeedFollowsTheMovingOldCamera) {
    for (bool retain : {false, true}) {
        SCOPED_TRACE(retain);
        CameraWorld w;
        MainCamera& main = w.main();
        main.SetGameCamera(&w.camA());
        w.Step();
        main.SetGameCamera(&w.camB(), 2, MoveMethod::Linear, nullptr, retain);
        // The old camera moves away during the blend; only a retained view follows it.
        w.camA().transform().SetPosition({-20, 0, -10});
        StepSeconds(w, 1);
        // A retained blend starts from where camera A is now, so halfway is (-20 + 10) * 0.5 = -5.
        // Otherwise it starts from the view held when the switch was made, at 0, and halfway stays
        // 5.
        const float expected = retain ? (-20 + 10) * 0.5f : 5.0f;
        EXPECT_NEAR(main.transform().position().x, expected, 0.3f);
    }
}

TEST(MainCameraSwitch, TheLastGameplayCameraIsThePreviousOneWhileTheLastIsAttached) {
    CameraWorld w;
    MainCamera& main = w.main();
    // Before a switch has been made there is no camera to report: the result is null, and the log
    // says so once.
    EXPECT_EQ(main.GetLastGameplayCamera(), nullptr);
    EXPECT_EQ(LogCount("Could not get the last gameplay camera"), 1u);
    main.SetGameCamera(&w.camA());
    w.Step();
    main.SetGameCamera(&w.camB());
    w.Step();
    // Camera B is the latest gameplay camera but is also the attached one, so the answer falls
    // back to the one before it.
    EXPECT_EQ(main.GetLastGameplayCamera(), &w.camA());
}

TEST(MainCameraFade, OpacityFollowsTheFadeCalls) {
    CameraWorld w;
    MainCamera& main = w.main();
    main.fadeTexture = BlackTexture();
    // From clear, an unforced fade-out starts at 0.01 and takes the remaining 0.99 s.
    main.FadeOut(1, false);
    EXPECT_FLOAT_EQ(main.alpha, 0.01f);
    EXPECT_NEAR(main.fadeTimer, 0.99f, 1e-5f);
    StepSeconds(w, 0.5f);
    const float mid = main.alpha;
    EXPECT_NEAR(mid, 0.5f, 0.03f);
    // Called again half-way, it continues from the present opacity.
    main.FadeOut(1, false);
    EXPECT_FLOAT_EQ(main.alpha, mid);
    // Opacity was about 0.51, so a 1 s fade has some 0.49 s left and 0.6 s is enough to finish it.
    // Starting over from 0.01 would leave it near 0.61.
    StepSeconds(w, 0.6f);
    EXPECT_FLOAT_EQ(main.alpha, 1);
    EXPECT_FALSE(main.isFading());
    // Covered stays covered.
    w.Step(30);
    EXPECT_FLOAT_EQ(main.alpha, 1);
    // An unforced fade-in at 0.5 takes 0.5 s.
    main.alpha = 0.5f;
    main.FadeIn(1, false);
    // The time left is scaled by the opacity still to be removed: 0.5 of 1 s.
    EXPECT_FLOAT_EQ(main.fadeTimer, 0.5f);
    main.FadeIn(0, false);
    // No frame runs between the call and this check, so a fade of no length has to finish inside
    // the call itself.
    EXPECT_FLOAT_EQ(main.alpha, 0);
}

TEST(MainCameraFade, ACameraTransitionWhileCoveredKeepsTheCover) {
    CameraWorld w;
    MainCamera& main = w.main();
    main.SetGameCamera(&w.camA());
    main.FadeOut(0, true);
    // The forced fade-out of no length has already set the opacity to 1. Starting a blend must not
    // reset it, or the new view would show through for the time of the switch.
    main.SetGameCamera(&w.camB(), 1, MoveMethod::Linear);
    w.Step();
    EXPECT_FLOAT_EQ(main.alpha, 1);
}

TEST(MainCameraFade, FadesFreezeWhileGameTimeIsStopped) {
    CameraWorld w;
    MainCamera& main = w.main();
    main.FadeOut(1, true);
    w.Step(10);
    const float before = main.alpha;
    engine::Time::SetTimeScale(0);
    w.Step(30);
    EXPECT_FLOAT_EQ(main.alpha, before);
    // The time scale is static engine state and outlives this world, so it is put back to 1 before
    // the test ends.
    engine::Time::SetTimeScale(1);
}

TEST(MainCameraFade, TheFadeIsAScreenOverlayOfTheDrawList) {
    CameraWorld w;
    MainCamera& main = w.main();
    main.fadeTexture = BlackTexture();
    main.FadeOut(1, true);
    StepSeconds(w, 0.5f);
    const engine::DrawList& list = engine::DrawList::Current();
    ASSERT_FALSE(list.empty());
    // The overlay has to be the last command, as later commands are painted over earlier ones.
    const engine::DrawCommand& last = list[list.size() - 1];
    EXPECT_EQ(last.texture, BlackTexture());
    EXPECT_NEAR(last.color.a, main.alpha, 1e-6f);
    EXPECT_FLOAT_EQ(last.rect.width, static_cast<float>(list.screenWidth));
    // A list rebuilt after the frame (a screenshot) still shows it.
    const engine::DrawList& rebuilt = engine::DrawList::Rebuild();
    EXPECT_EQ(rebuilt[rebuilt.size() - 1].texture, BlackTexture());
}

TEST(MainCameraFade, WithoutATextureItWarnsOnceAndDrawsNothing) {
    CameraWorld w;
    MainCamera& main = w.main();
    main.fadeTexture = nullptr;
    main.ShowScene();
    main.FadeOut(0, true);
    w.Step(5);
    // Five frames pass with the screen meant to be covered, yet the warning is written once and
    // not once a frame.
    EXPECT_EQ(LogCount("Cannot fade camera as no fade texture has been assigned."), 1u);
    // An overlay is told from scene drawing by its null origin, so finding no such command means
    // that no fade was drawn.
    for (const engine::DrawCommand& cmd : engine::DrawList::Current().commands()) EXPECT_NE(cmd.origin, nullptr);
}

TEST(MainCameraCrossfade, TheCapturedPictureFadesOverTheNewViewAndIsFreed) {
    CameraWorld w;
    MainCamera& main = w.main();
    main.SetGameCamera(&w.camA());
    // The call only requests the cross-fade. The old view must first be drawn so that it can be
    // captured, and only then is camera B attached; that is why the checks below come after a
    // step.
    main.Crossfade(1, &w.camB());
    w.Step();  // captured at the end of this frame
    ASSERT_TRUE(main.isCrossfading);
    ASSERT_NE(main.crossfadeTexture(), nullptr);
    EXPECT_EQ(main.crossfadeTexture()->width(), engine::DrawList::Current().screenWidth);
    EXPECT_EQ(main.attachedCamera.Get(), &w.camB());
    StepSeconds(w, 0.5f);
    // In a cross-fade the opacity belongs to the captured picture and runs down from 1, so half of
    // the 1 s leaves 0.5.
    EXPECT_NEAR(main.alpha, 0.5f, 0.05f);
    StepSeconds(w, 0.6f);
    EXPECT_FALSE(main.isCrossfading);
    // The picture is released with the end of the fade, so a pointer taken from crossfadeTexture()
    // must not be kept beyond it.
    EXPECT_EQ(main.crossfadeTexture(), nullptr);
    EXPECT_FLOAT_EQ(main.alpha, 0);
}

TEST(MainCameraCrossfade, OneOfNoLengthEndsAtOnce) {
    CameraWorld w;
    MainCamera& main = w.main();
    main.fadeTexture = BlackTexture();
    main.SetGameCamera(&w.camA());
    main.Crossfade(0, &w.camB());
    // The capture waits for the end of a frame even when the length is 0, so the steps leave room
    // for it to be taken and then dropped.
    w.Step(2);
    EXPECT_FALSE(main.isCrossfading);
    EXPECT_EQ(main.crossfadeTexture(), nullptr);
    // The next fade draws the fade texture, not a stale picture.
    main.FadeOut(0, true);
    w.Step();
    const engine::DrawList& list = engine::DrawList::Current();
    EXPECT_EQ(list[list.size() - 1].texture, BlackTexture());
}

TEST(MainCameraShake, DecaysOverItsDurationWithinItsBounds) {
    CameraWorld w;
    MainCamera& main = w.main();
    main.SetGameCamera(&w.camA());
    // Intensity starts at 1 and falls evenly to 0 over 2 s. The 60 frames below are 1 s, which
    // leaves 1 * (1 - 1/2) = 0.5.
    main.Shake(1, 2, CameraShakeEffect::TranslateAndRotate);
    float maxOffset = 0;
    for (int frame = 0; frame < 60; ++frame) {
        w.Step();
        // The offset differs from frame to frame, so the largest is kept: it must stay within 0.5
        // for this intensity, yet be above 0 to show that the view shook at all.
        maxOffset = std::max(maxOffset, main.shakePosition.magnitude());
        for (float r : {main.shakeRotation.x, main.shakeRotation.y, main.shakeRotation.z})
            EXPECT_LE(std::fabs(r), 0.2f);
    }
    EXPECT_LE(maxOffset, 0.5f);
    EXPECT_GT(maxOffset, 0);
    EXPECT_NEAR(main.shakeIntensity, 0.5f, 0.02f);
    StepSeconds(w, 1.1f);
    EXPECT_FALSE(main.IsShaking());
}

TEST(MainCameraShake, ANonPositiveDurationEndsAfterOneStep) {
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        CameraWorld w;
        MainCamera& main = w.main();
        main.SetGameCamera(&w.camA());
        main.Shake(1, duration, CameraShakeEffect::Translate);
        w.Step();
        EXPECT_FALSE(main.IsShaking());
        // The decay relates elapsed time to the duration, and with a duration of 0 a plain
        // division could give NaN, which would then spread into the camera's position.
        EXPECT_FALSE(std::isnan(main.shakeIntensity));
        // The shake ended during the previous step; one more frame must leave no trace of its
        // offset, hence the exact comparison.
        w.Step();
        EXPECT_TRUE(Vector3::ExactlyEqual(main.transform().position(), w.camA().transform().position()));
    }
}

TEST(MainCameraShake, WithoutAnAttachedCameraTheViewReturnsToWhereItWas) {
    CameraWorld w;
    MainCamera& main = w.main();
    // No game camera is attached to say where the view belongs, so the shake itself has to give
    // back what it added. Both position and rotation are recorded before it starts.
    const Vector3 start = main.transform().position();
    const engine::Quaternion turn = main.transform().rotation();
    main.Shake(2, 0.5f, CameraShakeEffect::TranslateAndRotate);
    StepSeconds(w, 0.6f);
    w.Step();
    EXPECT_FALSE(main.IsShaking());
    EXPECT_LT(Vector3::Distance(main.transform().position(), start), 1e-5f);
    // The dot product of two unit quaternions is 1 when they are the same rotation, so a value
    // this near to 1 means the turn was undone as well.
    EXPECT_GT(engine::Quaternion::Dot(main.transform().rotation(), turn), 0.99999f);
}

TEST(MainCameraShake, APausedGameNeitherAdvancesNorOffsets) {
    CameraWorld w;
    MainCamera& main = w.main();
    main.SetGameCamera(&w.camA());
    main.Shake(1, 2, CameraShakeEffect::Translate);
    w.Step();
    ViriZeredoz::stateHandler()->gameState(GameState::Paused);
    const float intensity = main.shakeIntensity;
    w.Step(10);
    EXPECT_FLOAT_EQ(main.shakeIntensity, intensity);
    // One frame of shaking ran before the pause. While paused the view sits exactly on camera A,
    // so that offset is removed and not merely frozen.
    EXPECT_TRUE(Vector3::ExactlyEqual(main.transform().position(), w.camA().transform().position()));
}

TEST(MainCameraSave, RestoresTheCameraItsPlacementAndARunningShake) {
    CameraWorld w([](engine::Scene&) {});
    MainCamera& main = w.main();
    // A save names the camera by this number and not by pointer, so the camera needs the component
    // before SaveData is called.
    w.camB().gameObject().AddComponent<ConstantID>()->constantID = 42;
    main.SetGameCamera(&w.camA());
    w.Step();
    main.SetGameCamera(&w.camB(), 2, MoveMethod::Linear);
    w.Step(10);
    main.Shake(1, 3, CameraShakeEffect::Rotate);
    w.Step();
    PlayerData saved;
    main.SaveData(saved);
    // A transition in progress is saved as finished.
    EXPECT_EQ(saved.gameCamera, 42);
    // Only 11 of the blend's 120 frames have run, so the view itself is still near x = 0.9. The
    // saved place is the blend's destination, camera B at 10.
    EXPECT_FLOAT_EQ(saved.mainCameraLocX, 10);
    EXPECT_GT(saved.shakeIntensity, 0);
    EXPECT_EQ(saved.shakeEffect, static_cast<int>(CameraShakeEffect::Rotate));

    // The shake and the camera are both changed away from the saved state, so that what is checked
    // below can only come from LoadData. No step follows the load: it must place the view by
    // itself.
    main.StopShaking();
    main.SetGameCamera(&w.camA());
    main.LoadData(saved);
    EXPECT_EQ(main.attachedCamera.Get(), &w.camB());
    EXPECT_TRUE(main.IsShaking());
    EXPECT_FLOAT_EQ(main.transform().position().x, 10);
}

}  // namespace
}  // namespace Kelv::test
