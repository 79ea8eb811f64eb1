// Transforms: hierarchy, world and local pose, Euler angles, zero scale.

#include <cmath>
#include <string>
#include <vector>

#include "Kernel_TestSupport.h"

namespace kernel_test {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// False for infinity as well as NaN, so one check covers both results of dividing by zero.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_F(KernelTest, SetParentKeepsTheWorldPoseOrTheLocalPose) {
    struct Case {
        const char* what;
        Vector3 parentPos;
        Vector3 parentEuler;
        Vector3 parentScale;
    };
    const std::vector<Case> cases = {
        {"translated", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
        {"rotated", {0, 0, 0}, {10, 80, 30}, {1, 1, 1}},
        {"uniformly scaled and rotated", {-4, 0, 2}, {0, 0, 90}, {2, 2, 2}},
        {"non-uniform scale without rotation", {1, 1, 1}, {0, 0, 0}, {2, 0.5f, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = Make("Parent");
        Transform& p = parent->transform();
        p.SetPosition(c.parentPos);
        p.SetEulerAngles(c.parentEuler);
        p.SetLocalScale(c.parentScale);
        Transform& t = Make("Child")->transform();
        t.SetPosition({5, -1, 2});
        t.SetRotation(Quaternion::Euler(0, 45, 0));

        // True keeps the world pose, so the local one is recomputed. In the translated case the
        // parent is at (1, 2, 3) and the child at (5, -1, 2), which makes the local position (4,
        // -3, -1).
        ASSERT_TRUE(t.SetParent(&p, true));
        EXPECT_EQ(t.position(), Vector3(5, -1, 2));
        EXPECT_EQ(t.rotation(), Quaternion::Euler(0, 45, 0));
        EXPECT_EQ(t.lossyScale(), Vector3::one());
        EXPECT_EQ(p.TransformPoint(t.localPosition()), t.position());
        EXPECT_EQ(p.InverseTransformPoint(t.position()), t.localPosition());

        // Read before detaching, as it is the expected result: with false the local numbers stay,
        // and without a parent they are the world position.
        const Vector3 local = t.localPosition();
        ASSERT_TRUE(t.SetParent(nullptr, false));
        EXPECT_EQ(t.position(), local);
        engine::Object::DestroyImmediate(parent);
        // The child was detached above, so destroying the parent does not remove it and it needs
        // its own call.
        engine::Object::DestroyImmediate(&t.gameObject());
    }
}

TEST_F(KernelTest, HierarchyNavigationAndRefusedParents) {
    Transform& a = Make("A")->transform();
    Transform& b = Make("B")->transform();
    Transform& c = Make("C")->transform();
    b.SetParent(&a);
    c.SetParent(&b);
    EXPECT_EQ(a.childCount(), 1u);
    EXPECT_EQ(a.GetChild(0), &b);
    EXPECT_EQ(a.GetChild(5), nullptr);
    // A path starts at the children and goes down one level per slash. C is a grandchild of A, so
    // its bare name finds nothing.
    EXPECT_EQ(a.Find("B/C"), &c);
    EXPECT_EQ(a.Find("C"), nullptr);
    EXPECT_EQ(&c.root(), &a);
    EXPECT_TRUE(c.IsChildOf(a));
    // A transform counts as a child of itself.
    EXPECT_TRUE(c.IsChildOf(c));
    EXPECT_FALSE(a.IsChildOf(c));
    // C already hangs below A through B, so this would close a loop. The call returns false and A
    // stays a root.
    EXPECT_FALSE(a.SetParent(&c)) << "a cycle";
    EXPECT_TRUE(a.isRoot());

    Transform& d = Make("D")->transform();
    d.SetParent(&a);
    // D was appended behind B; moving it to 0 pushes B to index 1.
    d.SetSiblingIndex(0);
    EXPECT_EQ(a.GetChild(0), &d);
    EXPECT_EQ(b.GetSiblingIndex(), 1u);
    // Detached children are not destroyed; they become roots.
    a.DetachChildren();
    EXPECT_EQ(a.childCount(), 0u);
    EXPECT_TRUE(b.isRoot());
}

TEST_F(KernelTest, ZeroScaleNeverProducesNaN) {
    Transform& p = Make("Flat")->transform();
    // A zero scale has no inverse, yet parenting with the world pose kept, the inverse transforms
    // and setting a world position under this parent all have to go from world to local. The
    // checks ask only for finite numbers, not for a particular pose.
    p.SetLocalScale({0, 0, 0});
    p.SetEulerAngles({0, 30, 0});
    Transform& t = Make("Child")->transform();
    t.SetPosition({1, 2, 3});
    ASSERT_TRUE(t.SetParent(&p, true));
    EXPECT_TRUE(Finite(t.localPosition()));
    EXPECT_TRUE(Finite(t.localScale()));
    EXPECT_TRUE(Finite(t.position()));
    EXPECT_TRUE(Finite(p.InverseTransformPoint({4, 5, 6})));
    EXPECT_TRUE(Finite(p.InverseTransformVector({4, 5, 6})));
    t.SetPosition({7, 8, 9});
    EXPECT_TRUE(Finite(t.localPosition()));
    EXPECT_TRUE(Finite(t.lossyScale()));
}

TEST_F(KernelTest, EulerGettersReadDegreesInZeroTo360AndDirectionsFollowRotation) {
    Transform& t = Make("T")->transform();
    t.SetEulerAngles({0, 0, 90});
    EXPECT_EQ(t.eulerAngles(), Vector3(0, 0, 90));
    // Angles are read back within one turn: -30 becomes 330, 370 becomes 10 and -90 becomes 270.
    t.SetEulerAngles({-30, 370, -90});
    EXPECT_EQ(t.eulerAngles(), Vector3(330, 10, 270));
    t.SetEulerAngles({0, 90, 0});
    // A quarter turn about Y carries forward from +Z to +X and right from +X to -Z; up lies on the
    // axis and does not move.
    EXPECT_EQ(t.forward(), Vector3(1, 0, 0));
    EXPECT_EQ(t.right(), Vector3(0, 0, -1));
    EXPECT_EQ(t.up(), Vector3(0, 1, 0));

    Transform& child = Make("Child")->transform();
    child.SetParent(&t, false);
    child.SetLocalEulerAngles({0, 90, 0});
    // Both turns share the Y axis, so the parent's 90 and the child's own 90 add up to 180.
    EXPECT_EQ(child.eulerAngles(), Vector3(0, 180, 0));
    EXPECT_EQ(child.localEulerAngles(), Vector3(0, 90, 0));
}

}  // namespace
}  // namespace kernel_test
