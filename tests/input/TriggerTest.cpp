/*
 * Moves objects into and out of trigger zones and counts how often the trigger's action list runs.
 * The fixture builds the zone inactive, so each test can configure the trigger first and then call
 * Enable(). Movement is followed by stepped frames, because entry is noticed as frames pass. The
 * list logs "fired", and the number of such entries is the number of firings.
 */
#include <gtest/gtest.h>

#include "InputWorld.h"
#include "actions/WaitActions.h"
#include "input/Kelv_Trigger.h"

namespace Kelv::test {
namespace {

class TriggerTest : public testing::Test {
protected:
    void SetUp() override {
        world.Open();
        engine::GameObject* zone = engine::GameObject::Create("Zone");
        auto* region = zone->AddComponent<engine::BoxCollider2D>();
        // The zone spans -1 to 1 on both axes, so x = 0.5 is inside and the mouse's starting point
        // at x = 5 is outside.
        region->size = {2, 2};
        region->isTrigger = true;
        // Deactivated before the trigger is added, so that the trigger is not enabled until a test
        // has set it up.
        zone->SetActive(false);
        trigger = zone->AddComponent<Kelv_Trigger>();
        trigger->actionListType = ActionListType::RunInBackground;
        auto comment = std::make_unique<ActionComment>();
        comment->commentText = "fired";
        trigger->actions.push_back(std::move(comment));
        mouse = engine::GameObject::Create("Mouse");
        mouse->transform().SetPosition({5, 0, 0});
    }
    void Enable() { trigger->gameObject().SetActive(true); }
    std::size_t Fired() { return world.driver().LogCount("fired"); }

    InputWorld world;
    Kelv_Trigger* trigger = nullptr;
    engine::GameObject* mouse = nullptr;
};

TEST_F(TriggerTest, ThePositionTestFiresOnEntryOnceAndAgainAfterATurnOffAndOn) {
    trigger->detectionMethod = TriggerDetectionMethod::TransformPosition;
    trigger->obsToDetect = {engine::Ref<engine::GameObject>(mouse)};
    Enable();
    world.driver().Run(2);
    EXPECT_EQ(Fired(), 0u);
    mouse->transform().SetPosition({0.5f, 0, 0});
    // Three frames inside still give one firing, because entry counts and staying does not.
    world.driver().Run(3);
    EXPECT_EQ(Fired(), 1u);
    // No frame runs between the two calls, so turning off must itself clear the memory of who was
    // inside.
    trigger->TurnOff();
    trigger->TurnOn();
    world.driver().Run(2);
    EXPECT_EQ(Fired(), 2u) << "turned off, it forgot the object was inside";
}

TEST_F(TriggerTest, AnObjectListThatGrowsWhileEnabledIsTestedWithoutOverrun) {
    trigger->detectionMethod = TriggerDetectionMethod::TransformPosition;
    trigger->detectsPlayer = true;
    Enable();
    world.driver().Step();
    mouse->transform().SetPosition({0, 0, 0});
    engine::GameObject* cat = engine::GameObject::Create("Cat");
    // The list was empty when the trigger was enabled and now holds two objects. Any record kept
    // for each object has to grow with it; both are inside, so two firings are expected.
    trigger->obsToDetect = {engine::Ref<engine::GameObject>(mouse), engine::Ref<engine::GameObject>(cat)};
    world.driver().Run(2);
    EXPECT_EQ(Fired(), 2u);
}

TEST_F(TriggerTest, ContactsCountTaggedObjectsAndAnEntryDuringACutsceneIsUsedUp) {
    trigger->detects = TriggerDetects::AnyObjectWithTag;
    // Tags are separated by semicolons. The empty piece in the middle must not match the untagged
    // dog, which sits in the zone.
    trigger->detectComponent = "Cat;;Mouse";
    mouse->AddComponent<engine::CircleCollider2D>();
    mouse->SetTag("Mouse");
    engine::GameObject* dog = engine::GameObject::Create("Dog");
    dog->AddComponent<engine::CircleCollider2D>();
    dog->transform().SetPosition({0, 0, 0});
    Enable();
    world.driver().Run(2);
    EXPECT_EQ(Fired(), 0u) << "an untagged dog does not count";

    ViriZeredoz::stateHandler()->gameState(GameState::Cutscene);
    mouse->transform().SetPosition({0.5f, 0, 0});
    world.driver().Run(2);
    ViriZeredoz::stateHandler()->gameState(GameState::Normal);
    world.driver().Run(2);
    EXPECT_EQ(Fired(), 0u) << "it entered while the trigger could not fire";
    // Having entered during the cutscene, the mouse must leave and come back before the trigger
    // can fire for it.
    mouse->transform().SetPosition({5, 0, 0});
    world.driver().Run(2);
    mouse->transform().SetPosition({0.5f, 0, 0});
    world.driver().Run(2);
    EXPECT_EQ(Fired(), 1u);
}

TEST_F(TriggerTest, AThreeDimensionalTriggerTestsItsBoundingBox) {
    engine::GameObject* room = engine::GameObject::Create("Room");
    room->SetActive(false);
    room->AddComponent<engine::SphereCollider>()->radius = 1;
    auto* t = room->AddComponent<Kelv_Trigger>();
    t->detectionMethod = TriggerDetectionMethod::TransformPosition;
    t->actionListType = ActionListType::RunInBackground;
    auto comment = std::make_unique<ActionComment>();
    comment->commentText = "in the corner";
    t->actions.push_back(std::move(comment));
    // The distance from the centre is about 1.56, beyond the radius of 1, while each coordinate is
    // below 1. The position test therefore uses the box and not the sphere.
    mouse->transform().SetPosition({0.9f, 0.9f, 0.9f});  // outside the sphere, inside its box
    t->obsToDetect = {engine::Ref<engine::GameObject>(mouse)};
    room->SetActive(true);
    world.driver().Run(2);
    EXPECT_TRUE(world.driver().LogContains("in the corner"));
}

}  // namespace
}  // namespace Kelv::test
