// Math: approximate equality, Euler angles, rounding and the safe edge cases.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Math.h"

namespace {

using engine::Color;
using engine::Mathf;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// The float cases pin two tolerances. Near 1000000 a gap of 0.5 is under the relative limit of
// about 1, while near 1 a gap of 1e-5 is over 1e-6. Close to zero an absolute floor takes over,
// which lets 7 subnormals pass and stops 8.
TEST(Math, ApproximateEquality) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        const char* what;
        float a, b;
        bool equal;
    };
    const std::vector<Case> floats = {
        {"identical", 1.5f, 1.5f, true},
        {"within 1e-6 relative", 1000000.0f, 1000000.5f, true},
        {"beyond 1e-6 relative", 1.0f, 1.00001f, false},
        {"zero and 7 subnormals", 0.0f, 7 * tiny, true},
        {"zero and 8 subnormals", 0.0f, 8 * tiny, false},
        {"zero and FLT_MIN", 0.0f, std::numeric_limits<float>::min(), false},
        {"signed zeros", 0.0f, -0.0f, true},
        {"NaN never", std::nanf(""), std::nanf(""), false},
    };
    for (const Case& c : floats) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.what;

    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000009f));  // squared distance 8.1e-11
    // The gap of 2e-5 squares to about 4e-10, so the limit on squared distance lies between this
    // and the 8.1e-11 above.
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.00002f));
    // The dot product depends on half the angle between the rotations. For 0.05 degrees it is
    // about 1e-7 below 1 and counts as equal; for 0.3 degrees it is about 3.4e-6 below and does
    // not.
    EXPECT_TRUE(Quaternion::Euler(0, 0, 10) == Quaternion::Euler(0, 0, 10.05f));
    EXPECT_FALSE(Quaternion::Euler(0, 0, 10) == Quaternion::Euler(0, 0, 10.3f));
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w)) << "dot-based: q and -q differ";
    EXPECT_TRUE(Color::FromRGBA8(255, 128, 0) == Color(1, 128 / 255.0f, 0, 1));
}

TEST(Math, EulerAnglesRoundTrip) {
    // Angles with pitch inside (-90, 90) read back exactly as set (normalised to [0, 360)).
    const std::vector<Vector3> angles = {{0, 0, 0},     {0, 0, 90},     {30, 0, 0},      {0, 45, 0},   {10, 20, 30},
                                         {-45, 170, 5}, {89, 359, 181}, {60, -120, -33}, {5, 720, 365}};
    for (Vector3 e : angles) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        // std::fmod keeps the sign of its input, hence the added turn and the second call: -45
        // becomes 315, and 720 becomes 0.
        auto norm = [](float d) { return std::fmod(std::fmod(d, 360.0f) + 360.0f, 360.0f); };
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        // The comparison does not wrap, so an angle expected at 0 fails if it reads back as
        // 359.999.
        EXPECT_NEAR(back.x, norm(e.x), 2e-3f) << e.x << " " << e.y << " " << e.z;
        EXPECT_NEAR(back.y, norm(e.y), 2e-3f) << e.x << " " << e.y << " " << e.z;
        EXPECT_NEAR(back.z, norm(e.z), 2e-3f) << e.x << " " << e.y << " " << e.z;
    }
    // Any rotation, gimbal lock included, survives quaternion -> Euler -> quaternion.
    const std::vector<Vector3> any = {{90, 30, 40}, {-90, 10, 0}, {120, 200, 300}, {270, 0, 45}};
    for (Vector3 e : any) {
        const Quaternion a = Quaternion::Euler(e);
        const Quaternion b = Quaternion::Euler(a.eulerAngles());
        // With pitch at 90 or -90, yaw and roll turn about the same axis and the angles are not
        // unique, so rotations are compared instead. The absolute value is needed because q and -q
        // are the same rotation.
        EXPECT_GT(std::fabs(Quaternion::Dot(a, b)), 0.99999f) << e.x << " " << e.y << " " << e.z;
    }
    // Z first, then X, then Y.
    const Quaternion composed = Quaternion::AngleAxis(20, Vector3::up()) * Quaternion::AngleAxis(10, Vector3::right()) *
                                Quaternion::AngleAxis(30, Vector3::forward());
    EXPECT_TRUE(Quaternion::Euler(10, 20, 30) == composed);
}

TEST(Math, ScalarHelpers) {
    // With swapped bounds the min argument wins, whether the value lies between them (5) or below
    // both (-5).
    EXPECT_EQ(Mathf::Clamp(5.0f, 10.0f, 0.0f), 10.0f) << "min > max is tolerated";
    EXPECT_EQ(Mathf::Clamp(-5.0f, 10.0f, 0.0f), 10.0f);
    EXPECT_EQ(Mathf::Clamp(3, 1, 2), 2);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, -1), 0.0f);
    // Repeat wraps upwards, so -1 lands at 359, and a length of zero gives 0 instead of NaN.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
    EXPECT_EQ(Mathf::Repeat(5, 0), 0.0f);
    // The difference goes the short way through 0: +20, not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    struct Round {
        float in;
        int out;
    };
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2, and 0.5 gives 0.
    for (Round r : std::vector<Round>{{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}}) {
        EXPECT_EQ(Mathf::RoundToInt(r.in), r.out) << r.in;
    }
    // Converting NaN or an out-of-range float to int is undefined in C++, so both need a defined
    // result: 0 and the largest int.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
}

TEST(Math, QuaternionEdgeCasesAreSafe) {
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
    // When forward is parallel to up, their cross product is zero and gives no sideways axis. Only
    // the forward direction is checked, as the roll is then arbitrary.
    const Quaternion up = Quaternion::LookRotation(Vector3::up(), Vector3::up());
    EXPECT_TRUE(up * Vector3::forward() == Vector3::up()) << "forward parallel to up";
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::right()) * Vector3::forward() == Vector3::right());
    // A zero quaternion has no length to divide by, so identity stands in for it.
    EXPECT_TRUE(Quaternion(0, 0, 0, 0).normalized() == Quaternion::identity());
    EXPECT_TRUE(Quaternion::AngleAxis(30, Vector3::zero()) == Quaternion::identity());

    // Slerp and Lerp take the short way even when the ends have a negative dot.
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 350, 0);
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, negB, 0.5f), Quaternion::identity()), 0, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, negB, 0.5f), Quaternion::identity()), 0, 0.01f);
    // The parameter is clamped to 1, so 2 does not overshoot the end.
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2) == Quaternion::Slerp(a, b, 1));
}

TEST(Math, MatricesInvertAndTransformPoints) {
    // Unequal scales combined with a rotation make the inverse depend on the order of the three
    // parts.
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    const Vector3 p(5, -6, 7);
    EXPECT_TRUE(m.inverse().MultiplyPoint(m.MultiplyPoint(p)) == p);
    EXPECT_TRUE(m.MultiplyPoint3x4(Vector3::zero()) == Vector3(1, 2, 3));
    // A vector ignores the translation; a point at zero would give (1, 2, 3), as in the line
    // above.
    EXPECT_TRUE(m.MultiplyVector(Vector3::zero()) == Vector3::zero());
    const Matrix4x4 id = m * m.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.m[r][c], r == c ? 1.0f : 0.0f, 1e-5f);
    // A zero scale on one axis flattens space, so the determinant is 0 and no inverse exists.
    const Matrix4x4 singular = Matrix4x4::Scale({0, 1, 1});
    EXPECT_EQ(singular.determinant(), 0.0f);
    EXPECT_EQ(singular.inverse().m[0][0], 0.0f);
    EXPECT_EQ(singular.inverse().m[3][3], 0.0f) << "singular gives the zero matrix";
    EXPECT_EQ(m.m[0][3], 1.0f) << "[row][col]: translation in the last column";
}

}  // namespace
