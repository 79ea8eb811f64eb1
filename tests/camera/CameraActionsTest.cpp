// The camera actions: switch, cross-fade, fade and shake, as an action list runs and skips them.

#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "actions/CameraActions.h"
#include "core/ViriZeredoz.h"

namespace Kelv::test {
namespace {

TEST(ActionCamera, WaitsForItsTransitionButNotForTheAttachedCamera) {
    CameraWorld w;
    w.main().SetGameCamera(&w.camA());
    ActionCamera same;
    same.willWait = true;
    same.transitionTime = 2;
    // The target is already attached, so there is nothing to wait for: Run gives 0 despite
    // willWait and a transition of 2 s.
    same.runtimeLinkedCamera = &w.camA();
    EXPECT_FLOAT_EQ(same.Run(), 0);
    EXPECT_FALSE(same.isRunning);

    // The copy keeps willWait and the 2 s, so the camera is the one thing that differs from the
    // case above.
    ActionCamera other = same;
    other.runtimeLinkedCamera = &w.camB();
    EXPECT_FLOAT_EQ(other.Run(), 2);
    EXPECT_EQ(w.main().mainCameraMode, MainCameraMode::NormalTransition);
    // An action list calls Run again once the wait is over. This second call returns 0 and clears
    // isRunning, which marks the action as done.
    EXPECT_FLOAT_EQ(other.Run(), 0);
    EXPECT_FALSE(other.isRunning);
}

TEST(ActionCamera, ASkipAttachesAtOnceAndReturnToLastGoesBack) {
    CameraWorld w;
    MainCamera& main = w.main();
    main.SetGameCamera(&w.camA());
    w.Step();
    ActionCamera toB;
    toB.transitionTime = 2;
    toB.runtimeLinkedCamera = &w.camB();
    // Skip ignores the 2 s and snaps, leaving the mode at NormalSnap where Run would start a
    // transition.
    toB.Skip();
    EXPECT_EQ(main.attachedCamera.Get(), &w.camB());
    EXPECT_EQ(main.mainCameraMode, MainCameraMode::NormalSnap);
    w.Step();
    ActionCamera back;
    // No camera is named here: the one attached before CamB, which is CamA, has to be remembered
    // by the main camera.
    back.returnToLast = true;
    back.Run();
    EXPECT_EQ(main.attachedCamera.Get(), &w.camA());
}

TEST(ActionCameraCrossfade, WaitsItsTimeWhileTheOldPictureFadesAway) {
    CameraWorld w;
    w.main().SetGameCamera(&w.camA());
    ActionCameraCrossfade crossfade;
    crossfade.willWait = true;
    crossfade.transitionTime = 1.5f;
    crossfade.runtimeLinkedCamera = &w.camB();
    EXPECT_FLOAT_EQ(crossfade.Run(), 1.5f);
    w.Step();
    EXPECT_TRUE(w.main().isCrossfading);
    EXPECT_FLOAT_EQ(w.main().alpha, 1);
    // At 1/60 s a frame, 45 frames are 0.75 s, half of the 1.5 s, so about half of the old picture
    // is left.
    w.Step(45);
    EXPECT_NEAR(w.main().alpha, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(crossfade.Run(), 0);
}

TEST(ActionFade, AFadeInAfterAFadeOutTakesItsTime) {
    CameraWorld w;
    ActionFade out;
    out.fadeType = FadeType::fadeOut;
    out.fadeSpeed = 0.5f;
    out.willWait = true;
    EXPECT_FLOAT_EQ(out.Run(), 0.5f);
    EXPECT_FLOAT_EQ(out.Run(), 0);
    // At 1/60 s a frame, 40 frames are more than the 0.5 s of the fade, so the screen is fully
    // covered before the fade in starts.
    w.Step(40);
    ASSERT_FLOAT_EQ(w.main().alpha, 1);

    ActionFade in;
    in.fadeType = FadeType::fadeIn;
    in.fadeSpeed = 0.5f;
    in.forceCompleteTransition = false;
    in.Run();
    // 15 frames are 0.25 s, half of the fade, so an alpha near 0.5 shows that it runs gradually
    // and does not jump.
    w.Step(15);
    EXPECT_NEAR(w.main().alpha, 0.5f, 0.05f);
}

TEST(ActionFade, AnInstantFadeNeverWaits) {
    CameraWorld w;
    // Fading out comes first so that the fade in starts from an alpha of 1 and has something to
    // change.
    for (FadeType type : {FadeType::fadeOut, FadeType::fadeIn}) {
        ActionFade fade;
        fade.fadeType = type;
        fade.isInstant = true;
        fade.fadeSpeed = 3;
        fade.willWait = true;
        EXPECT_FLOAT_EQ(fade.Run(), 0);
        EXPECT_FLOAT_EQ(w.main().alpha, type == FadeType::fadeOut ? 1.0f : 0.0f);
    }
}

TEST(ActionCameraShake, IntensitiesAreScaledAsFractions) {
    struct Case {
        int intensity;
        float mainIntensity;
    };
    // The action divides its whole number by 67: 67 gives 1 and 10 gives about 0.149.
    for (const Case& c : {Case{67, 1.0f}, Case{10, 10.0f / 67}, Case{1, 1.0f / 67}}) {
        SCOPED_TRACE(c.intensity);
        CameraWorld w;
        w.main().SetGameCamera(&w.camA());
        ActionCameraShake shake;
        shake.shakeIntensity = c.intensity;
        shake.duration = 2;
        shake.willWait = true;
        EXPECT_FLOAT_EQ(shake.Run(), 2);
        EXPECT_FLOAT_EQ(w.main().shakeIntensity, c.mainIntensity);
        // Skipping a shake ends the one in progress, without waiting for a frame.
        shake.Skip();
        EXPECT_FALSE(w.main().IsShaking());
    }
}

TEST(CameraActions, WithoutAMainCameraTheyDoNothing) {
    CameraWorld w;
    engine::Object::DestroyImmediate(&w.main().gameObject());
    // The object is destroyed and the shared reference cleared as well, so the actions below find
    // no main camera at all.
    ViriZeredoz::SetMainCamera(nullptr);
    ActionFade fade;
    // willWait is set on all three actions, so a result of 0 comes from the absent camera and not
    // from an action that had no wish to wait.
    fade.willWait = true;
    EXPECT_FLOAT_EQ(fade.Run(), 0);
    ActionCameraShake shake;
    shake.willWait = true;
    EXPECT_FLOAT_EQ(shake.Run(), 0);
    ActionCamera sw;
    sw.willWait = true;
    sw.transitionTime = 1;
    EXPECT_FLOAT_EQ(sw.Run(), 0);
}

}  // namespace
}  // namespace Kelv::test
