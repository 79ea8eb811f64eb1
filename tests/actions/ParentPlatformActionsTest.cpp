// The set-parent and check-platform actions.

#include <gtest/gtest.h>

#include <cmath>

#include "ActionsWorld.h"
#include "actions/ParentActions.h"
#include "actions/PlatformActions.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "support/TestHelpers.h"

namespace Kelv::test {
namespace {

using test_helpers::ExpectNear;

using engine::Vector3;

// Attaches, detaches and refuses parents with the set-parent action, and holds the platform check
// against stated device facts. A parent action is filled in by hand and then needs AssignValues
// before Run, while the platform check answers from CheckCondition alone. Results are read from
// the transforms, the log or the returned answer. The shelf stands at x = 5 and is turned 90
// degrees, so a result in its frame cannot be mistaken for one in the world's.
TEST(SetParent, KeepsTheWorldPlaceOrPlacesAndTurnsInTheParentsFrame) {
    ActionsWorld w;
    auto* shelf = engine::GameObject::Create("Shelf");
    shelf->transform().SetPosition({5, 0, 0});
    shelf->transform().SetEulerAngles({0, 90, 0});
    auto* book = engine::GameObject::Create("Book");
    book->transform().SetPosition({1, 2, 3});

    ActionParent attach;
    attach.obToAffect = book;
    attach.parentTransform = &shelf->transform();
    attach.AssignValues(nullptr);
    attach.Run();
    EXPECT_EQ(book->transform().parent(), &shelf->transform());
    // Position and rotation are not set on the action yet, so attaching must not move the book in
    // the world, although its parent is moved and turned.
    ExpectNear(book->transform().position(), {1, 2, 3});

    attach.setPosition = true;
    attach.setRotation = true;
    // The direction is given in the parent's frame, the expected forward in the world's.
    struct Row {
        Vector3 direction;
        Vector3 worldForward;
    };
    // Along the parent's z: no local turn; along its x: facing the parent's x axis; zero or
    // straight up: still a defined turn.
    for (const Row& row : {Row{{0, 0, 1}, shelf->transform().forward()}, Row{{1, 0, 0}, shelf->transform().right()},
                           Row{{0, 0, 0}, shelf->transform().forward()}}) {
        attach.newRotation = row.direction;
        attach.Run();
        // The action names no position, so the book lands on the shelf's own origin.
        ExpectNear(book->transform().position(), {5, 0, 0});
        ExpectNear(book->transform().forward(), row.worldForward);
    }
    attach.newRotation = {0, 1, 0};
    attach.Run();
    const Vector3 f = book->transform().forward();
    // Straight up leaves the turn around that axis open, so no exact forward is expected, only
    // numbers that are not NaN.
    EXPECT_FALSE(std::isnan(f.x) || std::isnan(f.y) || std::isnan(f.z));

    ActionParent detach;
    detach.parentAction = ParentAction::ClearParent;
    detach.obToAffect = book;
    detach.AssignValues(nullptr);
    detach.Run();
    EXPECT_EQ(book->transform().parent(), nullptr);
    // Detaching keeps the world place the book had on the shelf.
    ExpectNear(book->transform().position(), {5, 0, 0});
}

// Both ways to close a loop are tried: the box as its own parent, and its child lid as its parent.
// Each must leave the box without a parent and name it in a warning.
TEST(SetParent, RefusesALoopAndDoesNothingWithoutAnObject) {
    ActionsWorld w;
    auto* box = engine::GameObject::Create("Box");
    auto* lid = engine::GameObject::Create("Lid");
    lid->transform().SetParent(&box->transform());
    for (engine::GameObject* parent : {box, lid}) {
        engine::Log::Clear();
        ActionParent loop;
        loop.obToAffect = box;
        loop.parentTransform = &parent->transform();
        loop.AssignValues(nullptr);
        loop.Run();
        EXPECT_EQ(box->transform().parent(), nullptr);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "the parent of Box"));
    }
    ActionParent none;
    none.parentTransform = &box->transform();
    none.AssignValues(nullptr);
    EXPECT_EQ(none.Run(), 0.0f);
    none.parentAction = ParentAction::ClearParent;
    EXPECT_EQ(none.Run(), 0.0f);
}

TEST(CheckPlatform, AnswersFromTheDeviceTheBackendStated) {
    ActionsWorld w;  // headless: a desktop of the system compiled for
    // The facts are held outside the test's world, so they are kept here and put back at the end
    // for the tests that follow.
    const engine::DeviceFacts stated = engine::Device::Facts();
    ActionPlatformCheck check;
    check.platformType = PlatformType::Desktop;
    EXPECT_TRUE(check.CheckCondition());
    check.platformType = PlatformType::TouchScreen;
    EXPECT_FALSE(check.CheckCondition());

    // A phone's browser fits several platform types at once, since they are not exclusive. Touch
    // screen, web and Android all answer yes, while Linux and iOS answer no because the system is
    // Android.
    engine::DeviceFacts phone;
    phone.desktop = false;
    phone.touchScreen = true;
    phone.web = true;
    phone.system = engine::OperatingSystem::Android;
    engine::Device::Set(phone);
    for (PlatformType type : {PlatformType::TouchScreen, PlatformType::WebPlayer, PlatformType::Android}) {
        check.platformType = type;
        EXPECT_TRUE(check.CheckCondition());
    }
    for (PlatformType type : {PlatformType::Desktop, PlatformType::Linux, PlatformType::iOS}) {
        check.platformType = type;
        EXPECT_FALSE(check.CheckCondition());
    }
    engine::Device::Set(stated);
}

}  // namespace
}  // namespace Kelv::test
