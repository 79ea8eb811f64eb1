/*
 * Checks collider queries and trigger callbacks. Point overlaps, raycasts and camera rays are
 * asked for directly, with no Step in between, and see moved, disabled or deactivated objects at
 * once. Trigger contacts are found only in fixed steps, so that test moves objects, steps, and
 * reads what Recorder wrote to the shared trace. TakeTrace empties the list, so each comparison
 * covers only the frames since the one before.
 */
#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "engine/Layers.h"
#include "engine/Time.h"
#include "engine/media/Camera.h"
#include "engine/media/Collider.h"
#include "engine/media/Physics.h"

namespace media_test {
namespace {

using engine::BoxCollider;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::GameObject;
using engine::Layers;
using engine::Physics;
using engine::Physics2D;
using engine::SphereCollider;
using engine::Vector2;
using engine::Vector3;

class PhysicsTest : public MediaTest {
protected:
    // The layer is an index, not a mask; queries select it with Layers::Bit(layer).
    template <class C>
    C* Make(const std::string& name, Vector3 position, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        go->SetLayer(layer);
        return go->AddComponent<C>();
    }
};

TEST_F(PhysicsTest, OverlapPointHonoursShapeTransformMaskAndFrontMost) {
    auto* box = Make<BoxCollider2D>("Box", {0, 0, 0}, 8);
    box->size = {2, 1};
    // The turn swaps the half extents to 0.5 by 1, so (0, 0.9) is inside and (0.9, 0) outside.
    // Without it the two answers would be reversed.
    box->transform().SetLocalEulerAngles({0, 0, 90});  // now 1 wide, 2 tall
    auto* circle = Make<CircleCollider2D>("Circle", {3, 0, 0}, 9);
    // The point (3.9, 0) lies 0.9 from the centre: inside the scaled radius, outside the original
    // 0.5.
    circle->transform().SetLocalScale({2, 1, 1});  // radius 0.5 scales to 1
    // The lower z puts it in front of Box. It reaches only 0.1 from the origin, so of the points
    // below it covers just (0, 0).
    auto* front = Make<BoxCollider2D>("Front", {0, 0, -1}, 8);
    front->size = {0.2f, 0.2f};

    struct Case {
        Vector2 point;
        std::uint32_t mask;
        const char* hit;  // nullptr: none
    };
    // Both boxes are on layer 8 and the circle on 9, so a mask with the other bit must miss even
    // where the shape covers the point.
    const Case cases[] = {
        {{0, 0.9f}, engine::kAllLayers, "Box"}, {{0.9f, 0}, engine::kAllLayers, nullptr},  // outside the rotated box
        {{0, 0}, engine::kAllLayers, "Front"},                                             // nearer the camera wins
        {{0, 0}, Layers::Bit(9), nullptr},      {{3.9f, 0}, engine::kAllLayers, "Circle"},
        {{3.9f, 0}, Layers::Bit(8), nullptr},
    };
    for (const Case& c : cases) {
        engine::Collider2D* hit = Physics2D::OverlapPoint(c.point, c.mask);
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        if (!c.hit) {
            EXPECT_EQ(hit, nullptr);
        } else {
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->gameObject().GetName(), c.hit);
        }
    }
    // Disabling the component uncovers Box behind it; deactivating Box's whole object then leaves
    // nothing at the origin.
    front->SetEnabled(false);
    ASSERT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject().GetName(), "Box") << "a disabled collider is not hit";
    box->gameObject().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestHitWithinReachAndMask) {
    // Made before the nearer sphere, so returning the first collider found instead of the closest
    // would fail.
    Make<BoxCollider>("Far", {0, 0, 10}, 0);
    auto* sphere = Make<SphereCollider>("Near", {0, 0, 5}, 8);
    sphere->radius = 1;
    engine::RaycastHit hit;
    const engine::Ray ray{{0, 0, 0}, {0, 0, 1}};
    ASSERT_TRUE(Physics::Raycast(ray, 100, engine::kAllLayers, hit));
    EXPECT_EQ(hit.collider->gameObject().GetName(), "Near");
    // The distance is to the surface: 5 - radius 1 = 4. For the box it is 10 - 0.5 = 9.5, half its
    // default size of 1.
    EXPECT_NEAR(hit.distance, 4, 1e-4);
    ASSERT_TRUE(Physics::Raycast(ray, 100, Layers::Bit(0), hit));
    EXPECT_EQ(hit.collider->gameObject().GetName(), "Far");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4);
    // The sphere's surface is at 4, just past a reach of 3.9.
    EXPECT_FALSE(Physics::Raycast(ray, 3.9f, engine::kAllLayers, hit)) << "beyond the reach";
    // At x = 2 the ray passes both shapes, as the sphere extends only to x = 1 and the box to 0.5.
    EXPECT_FALSE(Physics::Raycast({{2, 0, 0}, {0, 0, 1}}, 100, engine::kAllLayers, hit));
}

TEST_F(PhysicsTest, ScreenPointRayOfAnOrthographicCameraGoesStraightThroughThePoint) {
    GameObject* camObject = GameObject::Create("Cam");
    camObject->transform().SetPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.4f;
    // A size of 6.4 is half the view height, so 1280 px span 12.8 units, or 100 px per unit. The
    // centre is (360, 640), which puts (460, 740) one unit right and up.
    const engine::Ray ray = Physics::ScreenPointToRay(*camera, {460, 740});  // 100 px right and up of centre
    EXPECT_NEAR(ray.origin.x, 1, 1e-4);
    EXPECT_NEAR(ray.origin.y, 1, 1e-4);
    EXPECT_NEAR(ray.direction.z, 1, 1e-5);
}

// Records every trigger call of its object as "Name:Enter:Other".
class Recorder final : public engine::Component {
public:
    void OnTriggerEnter(GameObject& other) override { Add("Enter", other); }
    void OnTriggerStay(GameObject& other) override { Add("Stay", other); }
    void OnTriggerExit(GameObject& other) override { Add("Exit", other); }

private:
    void Add(const char* what, GameObject& other) {
        Trace().push_back(gameObject().GetName() + ":" + what + ":" + other.GetName());
    }
};

TEST_F(PhysicsTest, TriggerContactsArriveEachFixedStepInObjectOrder) {
    // Equal to the frame time used by Step, so one Step gives one fixed step and one round of
    // contacts.
    engine::Time::SetFixedDeltaTime(0.02f);
    auto* zone = Make<BoxCollider2D>("Zone", {0, 0, 0});
    zone->isTrigger = true;
    // The zone reaches 1 unit each way: x = 5 is clear of it, while 0.5 and -0.5 are inside.
    zone->size = {2, 2};
    zone->gameObject().AddComponent<Recorder>();
    // B is made before A so that creation order and name order differ; contacts sorted by name
    // would fail below.
    auto* b = Make<CircleCollider2D>("B", {5, 0, 0});
    auto* a = Make<CircleCollider2D>("A", {5, 0, 0});
    Step(2);
    EXPECT_TRUE(TakeTrace().empty());

    a->transform().SetPosition({0.5f, 0, 0});
    b->transform().SetPosition({-0.5f, 0, 0});
    Step();
    // B was made first, so its contact comes first whatever the positions.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Zone:Enter:B", "Zone:Enter:A"}));
    // Nothing has moved, so the same pairs must now report Stay and not a second Enter.
    Step();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Zone:Stay:B", "Zone:Stay:A"}));
    b->transform().SetPosition({5, 0, 0});
    a->SetEnabled(false);  // ends its contact without an exit
    Step();
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"Zone:Exit:B"}));

    engine::Time::SetTimeScale(0);
    // Puts B back inside the zone, where any fixed step would report an Enter; the empty trace
    // shows that none ran.
    b->transform().SetPosition({0, 0, 0});
    Step(3);
    EXPECT_TRUE(TakeTrace().empty()) << "no fixed step, no contacts";
}

}  // namespace
}  // namespace media_test
