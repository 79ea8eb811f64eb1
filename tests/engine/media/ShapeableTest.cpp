/*
 * Checks how blend-shape values move towards a target over game time. A test asks for a change by
 * key ID, steps the engine and reads the value back; targets are held to 0..100, and an ID that is
 * not in the list is refused with a warning.
 */
#include "engine/media/Shapeable.h"

#include "MediaTestSupport.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {

using engine::Shapeable;

class ShapeableTest : public media_test::MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        face = engine::GameObject::Create("Face")->AddComponent<Shapeable>();
        // Each key is a name, an ID and a starting value.
        face->keys = {{"Smile", 3, 0}, {"Blink", 7, 100}};
        eng.Step(0.25f);  // the first frame starts the component
    }
    Shapeable* face = nullptr;
};

TEST_F(ShapeableTest, AChangeMovesItsKeyOverGameTimeAndStandsStillWhilePaused) {
    EXPECT_TRUE(face->Change(3, 80, 1));
    eng.Step(0.25f);
    // A quarter of the way from 0 to 80.
    EXPECT_FLOAT_EQ(face->GetValue(3), 20);
    engine::Time::SetTimeScale(0);
    eng.Step(0.25f);
    EXPECT_FLOAT_EQ(face->GetValue(3), 20);
    engine::Time::SetTimeScale(1);
    // A new change takes over from where the key is.
    EXPECT_TRUE(face->Change(3, 40, 0.5f));
    eng.Step(0.25f);
    // Halfway from 20 to 40; starting again from 0 would give 20.
    EXPECT_FLOAT_EQ(face->GetValue(3), 30);
    // Longer than the 0.25 s left: the value must stop at its target.
    eng.Step(0.5f);
    EXPECT_FLOAT_EQ(face->GetValue(3), 40);
    EXPECT_FALSE(face->IsChanging(3));
    EXPECT_FLOAT_EQ(face->GetValue(7), 100);  // the other key never moved
}

TEST_F(ShapeableTest, InstantAndClampedChangesAndUnknownKeys) {
    EXPECT_TRUE(face->Change(7, -5, 0));
    EXPECT_FLOAT_EQ(face->GetValue(7), 0);
    // A length of zero or less applies at once, with no frame in between.
    EXPECT_TRUE(face->Change(7, 250, -1));
    EXPECT_FLOAT_EQ(face->GetValue(7), 100);
    engine::Log::Clear();
    EXPECT_FALSE(face->Change(9, 50, 1));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "No blend-shape key with the ID 9"));
    EXPECT_FLOAT_EQ(face->GetValue(9), 0);
}

}  // namespace
