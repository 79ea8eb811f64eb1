// Tint maps colour sprites by where they stand, with a strength that can fade.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CameraWorld.h"
#include "camera/FollowTintMap.h"
#include "camera/TintMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/media/Collider.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/media/Texture.h"
#include "save/VisibilityData.h"
#include "support/TestPng.h"
#include "engine/Log.h"

namespace Kelv::test {
namespace {

using engine::Color;

// Puts a sprite and its child on a red tinted floor and checks the colours they are given. The
// floor's 4 x 4 box sets the area the texture covers, TintMap answers for the colour at a point,
// and FollowTintMap on the actor asks for it and writes the result to its own renderer and the
// hat's. Both objects are assembled while inactive, so their components wake with the texture, box
// and map already assigned. Time runs in steps of 0.25 s.
struct Tinted {
    // Declared before the world because the set-up lambda uses it. Members are destroyed in
    // reverse order, so the texture also outlives the map that points to it.
    std::unique_ptr<engine::Texture> red =
        engine::Texture::FromPixels("red", 2, 2, {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255});
    CameraWorld world{[this](engine::Scene& scene) {
        engine::GameObject* floor = engine::GameObject::Create("Floor", &scene);
        floor->SetActive(false);
        floor->AddComponent<engine::BoxCollider>()->size = {4, 4, 0.1f};
        floor->AddComponent<TintMap>()->tintMapTexture = red.get();
        floor->SetActive(true);
        engine::GameObject* actor = engine::GameObject::Create("Actor", &scene);
        actor->SetActive(false);
        actor->transform().SetPosition({0.5f, 0.5f, 0});
        // The red, green and blue given here are replaced by the tint; only the alpha of 0.6
        // carries through to the expected colours.
        actor->AddComponent<engine::SpriteRenderer>()->color = Color(0.2f, 0.3f, 0.4f, 0.6f);
        engine::GameObject* hat = engine::GameObject::Create("Hat", &scene);
        hat->transform().SetParent(&actor->transform(), false);
        hat->transform().SetLocalPosition({10, 0, 0});  // off the map, tinted at the actor's place
        hat->AddComponent<engine::SpriteRenderer>();
        auto* follow = actor->AddComponent<FollowTintMap>();
        follow->useDefaultTintMap = false;
        follow->affectChildren = true;
        follow->tintMap = floor->GetComponent<TintMap>();
        actor->SetActive(true);
    }};
    TintMap& map = *engine::GameObject::Find("Floor")->GetComponent<TintMap>();
    FollowTintMap& follow = *engine::GameObject::Find("Actor")->GetComponent<FollowTintMap>();
    engine::SpriteRenderer& sprite = *engine::GameObject::Find("Actor")->GetComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer& hat = *engine::GameObject::Find("Hat")->GetComponent<engine::SpriteRenderer>();

    Tinted() { world.driver().SetStep(0.25f); }
};

void ExpectColour(const Color& got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
    EXPECT_NEAR(got.a, want.a, 1e-4f);
}

TEST(TintMap, SpritesTakeTheMapsColourByStrengthAndKeepTheirAlpha) {
    struct Case {
        float intensity;
        Color expected;
    };
    // Strength blends from white towards the map's colour, not from the sprite's authored colour:
    // red at 0.5 gives {1, 0.5, 0.5}, and at 0 the sprite is plain white.
    for (const Case& c : {Case{1, {1, 0, 0, 0.6f}}, Case{0.5f, {1, 0.5f, 0.5f, 0.6f}}, Case{0, {1, 1, 1, 0.6f}}}) {
        Tinted t;
        t.follow.SetIntensity(c.intensity, 0);
        t.world.Step();
        ExpectColour(t.sprite.color, c.expected);
        EXPECT_NEAR(t.hat.color.g, c.expected.g, 1e-4f) << "children take the colour at the follower's place";
    }
}

TEST(TintMap, OffTheMapTheModifierTintsAndItsAlphaNeverCompounds) {
    Tinted t;
    t.map.colorModifier = Color(0.5f, 1, 1, 0.5f);
    // At x = 20 the actor is far outside the box, which reaches only 2 units from its centre, so
    // the modifier alone decides the colour.
    t.follow.transform().SetPosition({20, 0, 0});
    t.world.Step(20);
    ExpectColour(t.sprite.color, {0.5f, 1, 1, 0.6f});
    // The modifier's alpha goes to drawAlpha and leaves the sprite's own alpha at 0.6. Multiplying
    // it into the colour each frame would bring 0.6 close to 0 over these 20 steps.
    EXPECT_FLOAT_EQ(t.sprite.drawAlpha, 0.5f);
}

TEST(TintMap, TheStrengthFadesOverGameTime) {
    Tinted t;
    t.follow.SetIntensity(0, 2);
    t.world.driver().RunFor(1);
    // A fade from 1 to 0 over 2 s is halfway after 1 s. One step of 0.25 s changes the strength by
    // 0.125, so the tolerance allows for a single step.
    EXPECT_NEAR(t.follow.intensity, 0.5f, 0.13f);
    t.world.driver().RunFor(1.5);
    EXPECT_FLOAT_EQ(t.follow.intensity, 0);
    // A finished fade clears its duration and start time, which marks that none is running.
    EXPECT_FLOAT_EQ(t.follow.fadeTime, 0);
    EXPECT_FLOAT_EQ(t.follow.fadeStartTime, 0);
}

TEST(TintMap, AMissingDefaultMapIsSaidAndTheChoiceIsSaved) {
    Tinted t;
    VisibilityData record;
    t.follow.SetIntensity(0.3f, 0);
    t.follow.SaveData(record);
    EXPECT_FALSE(record.useDefaultTintMap);
    EXPECT_FLOAT_EQ(record.tintIntensity, 0.3f);
    // The record is altered to ask for a default map, which this world does not have. Loading then
    // reports it once, still restores the strength of 0.3, and turns the sprite white without
    // waiting for a frame.
    record.useDefaultTintMap = true;
    t.follow.LoadData(record);
    EXPECT_EQ(LogCount("Actor cannot find Tint Map to follow!"), 1u);
    EXPECT_FLOAT_EQ(t.follow.intensity, 0.3f);
    ExpectColour(t.sprite.color, {1, 1, 1, 0.6f});
}

TEST(TintMap, APictureFileIsSampledByItsPixelsAndABrokenOneTintsByTheModifier) {
    const std::filesystem::path dir = std::filesystem::path(KELV_BINARY_DIR) / "tint_map_files";
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const test_png::Bytes& bytes) {
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
        return (dir / name).string();
    };
    // One blue and one green pixel are stretched over the box from x = -2 to 2, so -1.5 falls on
    // the blue half and 1.5 on the green.
    const test_png::Bytes blueGreen = test_png::Rgba(2, 1, {0, 0, 255, 255, 0, 255, 0, 255});
    std::string error;
    auto file = engine::Texture::LoadFromFile(write("floor.png", blueGreen), error);
    ASSERT_TRUE(file) << error;
    Tinted t;
    t.map.AssignTexture(file.get());
    ASSERT_EQ(t.map.actualTexture(), file.get());
    ExpectColour(t.map.GetColorData({-1.5f, 0}, 1, 1), {0, 0, 1, 1});
    ExpectColour(t.map.GetColorData({1.5f, 0}, 1, 1), {0, 1, 0, 1});

    // The header alone: loadable as a texture, but its pixels cannot be read.
    const test_png::Bytes headerOnly(blueGreen.begin(), blueGreen.begin() + 33);
    // The 33 bytes are the 8-byte PNG signature and the 25-byte IHDR chunk, which give the
    // picture's size but none of its pixels. Loading therefore succeeds, and the failure appears
    // only when the map reads the pixels.
    auto broken = engine::Texture::LoadFromFile(write("broken.png", headerOnly), error);
    ASSERT_TRUE(broken) << error;
    // The log is emptied so that a warning found afterwards must come from AssignTexture.
    engine::Log::Clear();
    t.map.AssignTexture(broken.get());
    EXPECT_EQ(t.map.actualTexture(), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "broken.png: byte 33: the file ends before its IEND"));
    // The same point was green a moment ago. The unreadable picture has displaced the earlier one,
    // and what remains is the modifier, here white.
    ExpectColour(t.map.GetColorData({1.5f, 0}, 1, 1), {1, 1, 1, 1});
}

}  // namespace
}  // namespace Kelv::test
