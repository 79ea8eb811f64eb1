// Full-screen backgrounds: pictures and videos on the shared background canvas, and their shake.

#include <cmath>

#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "camera/BackgroundCamera.h"
#include "camera/BackgroundImage.h"
#include "camera/BackgroundImageUI.h"
#include "core/SettingsManager.h"
#include "core/ViriZeredoz.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/media/Camera.h"
#include "engine/media/Canvas.h"
#include "engine/media/Image.h"
#include "engine/media/RectTransform.h"
#include "engine/media/Texture.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayer.h"

namespace Kelv::test {
namespace {

// The size hardly matters, since the tests compare the addresses of textures and not their pixels.
engine::Texture Picture(const char* name) { return engine::Texture(name, "", 8, 8); }

// The textures and the clip come before `world` because the room keeps pointers to them: they are
// ready when it is built and outlive it.
struct Backgrounds {
    engine::Texture hall = Picture("hall");
    engine::Texture garden = Picture("garden");
    engine::Texture empty = Picture("empty");
    engine::VideoClip rain;
    CameraWorld world{[this](engine::Scene& scene) {
        // The layer needs its name before the backgrounds look it up. Number 8 returns in the
        // tests as the object's layer and as the camera's mask, 1 << 8 = 256.
        engine::Layers::SetName(8, "BackgroundImage");
        engine::GameObject* ui = engine::Resources::CreateTemplate("BackgroundImageUI")->root();
        auto* canvas = ui->AddComponent<engine::Canvas>();
        engine::GameObject* image = engine::GameObject::Create("Raw");
        image->transform().SetParent(&ui->transform(), false);
        image->AddComponent<engine::RectTransform>();
        auto* shown = ui->AddComponent<BackgroundImageUI>();
        shown->canvas = canvas;
        shown->rawImage = image->AddComponent<engine::Image>();
        shown->emptyTexture = &empty;
        engine::GameObject::Create("BackCamera", &scene)->AddComponent<engine::Camera>();
        engine::GameObject::Find("BackCamera")->AddComponent<BackgroundCamera>();
        for (const char* name : {"Hall", "Garden"}) {
            engine::GameObject::Create(name, &scene)->AddComponent<BackgroundImage>();
        }
        engine::GameObject* video = engine::GameObject::Create("Rain", &scene);
        // The object stays inactive until its source and clip are set, so that activation finds a
        // video background and not a half-filled one.
        video->SetActive(false);
        auto* background = video->AddComponent<BackgroundImage>();
        background->backgroundImageSource = BackgroundImageSource::VideoClip;
        rain.length = 10;
        background->backgroundVideo = &rain;
        video->SetActive(true);
    }};
    // The result is not checked, so the name must be that of an existing background: "Hall",
    // "Garden" or "Rain".
    BackgroundImage& Get(const char* name) { return *engine::GameObject::Find(name)->GetComponent<BackgroundImage>(); }
    BackgroundImageUI& ui() { return *BackgroundImageUI::Instance(); }

    // The pictures are handed over once the room is running. The step of 0.25 s lets the tests
    // cover seconds in a few frames.
    Backgrounds() {
        Get("Hall").SetImage(&hall);
        Get("Garden").SetImage(&garden);
        world.driver().SetStep(0.25f);
    }
};

TEST(BackgroundImage, ThePictureShownLastOwnsTheCanvas) {
    Backgrounds b;
    b.Get("Hall").TurnOn();
    EXPECT_EQ(b.ui().shownTexture(), &b.hall);
    EXPECT_EQ(b.Get("Hall").gameObject().layer(), 8);
    ASSERT_TRUE(b.ui().canvas->worldCamera);
    EXPECT_EQ(b.ui().canvas->worldCamera.Get(), BackgroundCamera::Instance()->GetCamera());
    EXPECT_EQ(BackgroundCamera::Instance()->GetCamera()->cullingMask, 1 << 8);
    // Garden takes the canvas without Hall being turned off first. Hall's later TurnOff must
    // therefore notice that its picture is not the one shown, or it would blank Garden's.
    b.Get("Garden").TurnOn();
    b.Get("Hall").TurnOff();  // no longer shown: the canvas stays as it is
    EXPECT_EQ(b.ui().shownTexture(), &b.garden);
    b.Get("Garden").TurnOff();
    EXPECT_EQ(b.ui().shownTexture(), &b.empty);
    EXPECT_EQ(b.Get("Garden").gameObject().layer(), engine::Layers::NameToLayer("Ignore Raycast"));
    ViriZeredoz::settingsManager()->deactivatedLayer = "Nowhere";
    // Hall was turned off before, yet the call still tries to move it to the deactivated layer. As
    // no layer is called "Nowhere", that gives exactly one line in the log.
    b.Get("Hall").TurnOff();
    EXPECT_EQ(LogCount("No 'Nowhere' layer exists - please define one in the Tags Manager."), 1u);
}

TEST(BackgroundImage, AVideoPlaysAloneAndTurningItOffClearsItsPicture) {
    Backgrounds b;
    BackgroundImage& rain = b.Get("Rain");
    ASSERT_TRUE(rain.videoPlayer);
    EXPECT_TRUE(rain.videoPlayer->isLooping);
    rain.TurnOn();
    // The player's texture is looked at only after a few frames of playback.
    b.world.Step(3);
    EXPECT_TRUE(rain.videoPlayer->isPlaying());
    ASSERT_NE(rain.videoPlayer->texture(), nullptr);
    // A video reaches the canvas through the player's own texture, so this address differs from
    // those of the fixture's pictures.
    EXPECT_EQ(b.ui().shownTexture(), rain.videoPlayer->texture());
    rain.TurnOff();
    EXPECT_FALSE(rain.videoPlayer->isPlaying());
    EXPECT_EQ(b.ui().shownTexture(), &b.empty);
}

TEST(BackgroundImage, AShakeJittersThePictureAndDecaysOverItsDuration) {
    Backgrounds b;
    b.Get("Hall").TurnOn();
    // The shake is started on Hall but moves the picture of the shared canvas, so that is the
    // transform to watch.
    const engine::Transform& picture = b.ui().rawImage->transform();
    b.Get("Hall").Shake(5, 2);
    // No frame has run since Shake, so these limits hold right after the call: at most 2 units of
    // shift and 2 percent of growth.
    EXPECT_LE(std::fabs(picture.localPosition().x), 2.0f);
    EXPECT_LE(picture.localScale().x, 1.02f + 1e-6f);
    // Half of the 2 s are over, so 5 * (1 - 1/2) = 2.5 is left. The tolerance allows for whole
    // frames of 0.25 s.
    b.world.driver().RunFor(1);
    EXPECT_NEAR(b.Get("Hall").shakeIntensity, 2.5f, 0.2f);
    // 2.5 s in all is past the end of the shake. The picture must then be back at exactly its
    // resting place and size, or small shifts would remain after each shake.
    b.world.driver().RunFor(1.5);
    EXPECT_FLOAT_EQ(b.Get("Hall").shakeIntensity, 0);
    EXPECT_TRUE(engine::Vector3::ExactlyEqual(picture.localPosition(), engine::Vector3(0, 0, 0)));
    EXPECT_FLOAT_EQ(picture.localScale().x, 1);

    b.Get("Hall").Shake(5, 0);  // jitters once, then ends
    b.world.Step(2);
    EXPECT_FLOAT_EQ(b.Get("Hall").shakeIntensity, 0);
}

}  // namespace
}  // namespace Kelv::test
