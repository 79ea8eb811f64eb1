// Lookups by constant ID go through the constant-ID components' index: it must follow every
// way the answer can change (numbers written or set, objects hidden, destroyed or moved away).

#include <gtest/gtest.h>

#include "actions/ConstantIDLookup.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/HeadlessWorld.h"
#include "save/ConstantID.h"

namespace {

using Kelv::ConstantID;
using Kelv::ConstantIDLookup;

ConstantID* Make(const char* name, int id) {
    ConstantID* c = engine::GameObject::Create(name)->AddComponent<ConstantID>();
    c->constantID = id;  // written after the component was made, as design data and scripts do
    return c;
}

engine::GameObject* Find(int id) { return ConstantIDLookup::Find(id); }

TEST(ConstantIDIndexTest, LookupsFollowNumbersActivityAndDestruction) {
    engine::HeadlessWorld world;
    ConstantID* a = Make("A", 5);
    ConstantID* b = Make("B", 5);
    ConstantID* c = Make("C", 7);
    EXPECT_EQ(Find(5), &a->gameObject());  // the first made
    EXPECT_EQ(Find(7), &c->gameObject());
    EXPECT_EQ(Find(0), nullptr);
    EXPECT_EQ(Find(9), nullptr);

    a->gameObject().SetActive(false);
    EXPECT_EQ(Find(5), &b->gameObject());
    a->gameObject().SetActive(true);
    EXPECT_EQ(Find(5), &a->gameObject());

    // Renumbered by a plain write, and through the setter.
    c->constantID = 9;
    EXPECT_EQ(Find(7), nullptr);
    EXPECT_EQ(Find(9), &c->gameObject());
    b->SetConstantID(7);
    EXPECT_EQ(Find(7), &b->gameObject());
    EXPECT_EQ(Find(5), &a->gameObject());

    // Destroyed: at once for DestroyImmediate, at the frame's end for Destroy.
    engine::Object::Destroy(&a->gameObject());
    world->Step();
    EXPECT_EQ(Find(5), nullptr);
    engine::Object::DestroyImmediate(b);
    EXPECT_EQ(Find(7), nullptr);

    // Another scene's object is not the active scene's.
    engine::DontDestroyOnLoad(c->gameObject());
    EXPECT_EQ(Find(9), nullptr);
    EXPECT_EQ(ConstantIDLookup::Find(9, c->gameObject().scene()), &c->gameObject());
}

// A copy carries its original's number from the start.
TEST(ConstantIDIndexTest, CopiesAreFoundByTheirNumber) {
    engine::HeadlessWorld world;
    ConstantID* original = Make("Original", 3);
    original->gameObject().SetActive(false);
    engine::GameObject* copy = engine::Object::Instantiate(original->gameObject());
    ASSERT_NE(copy, nullptr);
    copy->SetActive(true);
    EXPECT_EQ(Find(3), copy);
}

}  // namespace
