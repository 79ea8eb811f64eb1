// The sprite fader: timed fades of a drawable's alpha, and how a fade under way is saved.

#include <gtest/gtest.h>

#include "CameraWorld.h"
#include "camera/SpriteFader.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/media/SpriteRenderer.h"
#include "save/RememberVisibility.h"

namespace Kelv::test {
namespace {

// Fades a lamp sprite and its child glow by running game time in steps of 0.02 s, and reads the
// alpha of both renderers. The lamp stays inactive until its renderer, child and fader are in
// place, so the fader wakes with the hierarchy complete. The references are looked up in the
// finished scene and therefore follow the world in member order. Tolerances of 0.02 cover a step
// of rounding in the timing.
struct Faded {
    CameraWorld world{[](engine::Scene& scene) {
        engine::GameObject* lamp = engine::GameObject::Create("Lamp", &scene);
        lamp->SetActive(false);
        lamp->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* glow = engine::GameObject::Create("Glow", &scene);
        glow->transform().SetParent(&lamp->transform(), false);
        glow->AddComponent<engine::SpriteRenderer>();
        lamp->AddComponent<SpriteFader>()->affectChildren = true;
        lamp->SetActive(true);
    }};
    SpriteFader& fader = *engine::GameObject::Find("Lamp")->GetComponent<SpriteFader>();
    engine::SpriteRenderer& own = *engine::GameObject::Find("Lamp")->GetComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer& child = *engine::GameObject::Find("Glow")->GetComponent<engine::SpriteRenderer>();

    Faded() { world.driver().SetStep(0.02f); }
    void Seconds(float s) { world.driver().RunFor(s); }
};

TEST(SpriteFader, FullFadesRunLinearlyOverTheirTime) {
    Faded f;
    EXPECT_FALSE(f.fader.isFading);  // a fader that never ran reports no fade
    f.fader.Fade(FadeType::fadeOut, 2);
    f.Seconds(1);
    EXPECT_NEAR(f.own.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(f.child.color.a, f.own.color.a, 1e-6f);
    EXPECT_TRUE(f.fader.isFading);
    // The total is now 2.1 s, past the 2 s of the fade, so the alpha must be exactly 0.
    f.Seconds(1.1f);
    EXPECT_FLOAT_EQ(f.own.color.a, 0);
    // Fading out makes the sprite transparent but leaves its renderer enabled.
    EXPECT_TRUE(f.own.enabled());
    EXPECT_FALSE(f.fader.isFading);

    f.own.SetEnabled(false);
    f.fader.Fade(FadeType::fadeIn, 2);
    // Fading in turns a disabled renderer on within the call, before a frame has run; otherwise
    // the fade would proceed unseen.
    EXPECT_TRUE(f.own.enabled());
    f.Seconds(2.1f);
    EXPECT_FLOAT_EQ(f.own.color.a, 1);
}

TEST(SpriteFader, AFadeFromPartWayContinuesAtTheSameRate) {
    struct Case {
        FadeType type;
        float from, after, expected;
    };
    // From 0.5 a fade of 2 s has 1 s left: it never jumps and never outlasts its time.
    for (const Case& c : {Case{FadeType::fadeOut, 0.5f, 0.5f, 0.25f}, Case{FadeType::fadeIn, 0.5f, 0.5f, 0.75f},
                          Case{FadeType::fadeOut, 0.5f, 1.05f, 0}, Case{FadeType::fadeIn, 0.25f, 1.55f, 1}}) {
        Faded f;
        f.fader.Fade(c.type, 2, c.from);
        EXPECT_LE(f.own.color.a, 1);
        // The rate is that of a full fade, 1/2 per second. From 0.5, half a second gives 0.5 -
        // 0.25 = 0.25 going out and 0.75 coming in; from 0.25, fading in needs 0.75 * 2 = 1.5 s,
        // so it is complete at 1.55.
        f.Seconds(c.after);
        EXPECT_NEAR(f.own.color.a, c.expected, 0.02f) << static_cast<int>(c.type) << " " << c.from;
    }
}

TEST(SpriteFader, NoTimeEndsAtOnceAndAPausedGameHoldsTheFade) {
    Faded f;
    f.fader.Fade(FadeType::fadeOut, 0);
    EXPECT_FLOAT_EQ(f.own.color.a, 0);
    f.fader.Fade(FadeType::fadeIn, 0);
    EXPECT_FLOAT_EQ(f.own.color.a, 1);
    f.fader.Fade(FadeType::fadeOut, 1);
    f.Seconds(0.5f);
    engine::Time::SetTimeScale(0);
    const float held = f.own.color.a;
    // About half of the 1 s fade is left, so this second would finish it if the fader did not
    // follow the time scale.
    f.Seconds(1);
    EXPECT_FLOAT_EQ(f.own.color.a, held);
    engine::Time::SetTimeScale(1);
}

TEST(SpriteFader, ASavedFadeResumesFromItsAlphaAndAnUnfadedSpriteStaysAsAuthored) {
    Faded f;
    auto* remember = f.fader.gameObject().AddComponent<RememberVisibility>();
    // A sprite authored transparent and never faded keeps its alpha through a save and a load.
    f.fader.SetAlpha(0);
    const std::string hidden = remember->SaveData();
    // Alpha is moved to 1 between save and load, so that only the load can bring back the 0.
    f.fader.SetAlpha(1);
    remember->LoadData(hidden);
    EXPECT_FLOAT_EQ(f.own.color.a, 0);

    f.fader.SetAlpha(1);
    f.fader.Fade(FadeType::fadeOut, 2);
    f.Seconds(1);
    const std::string saved = remember->SaveData();
    // The running fade is ended first, so an active fade after the load must come from the saved
    // record.
    f.fader.EndFade();
    remember->LoadData(saved);
    EXPECT_TRUE(f.fader.isFading);
    EXPECT_NEAR(f.own.color.a, 0.5f, 0.02f);
    // From 0.5 at the saved rate of 1/2 per second the fade needs 1 s more, so 1.1 s completes it.
    f.Seconds(1.1f);
    EXPECT_FLOAT_EQ(f.own.color.a, 0);
}

}  // namespace
}  // namespace Kelv::test
