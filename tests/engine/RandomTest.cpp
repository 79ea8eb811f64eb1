/*
 * Pins the generator's output for a fixed seed and checks the bounds of its integer and float
 * draws. The range tests draw thousands of values from a fixed seed, so each run sees the same
 * numbers and a failure can be repeated.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

using engine::Random;

TEST(Random, SeedFixesTheSequenceOnEveryPlatform) {
    // Reference values of xoshiro256** seeded through splitmix64 with 42.
    Random random(42);
    EXPECT_EQ(random.NextBits(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(random.NextBits(), 0x6104d9866d113a7eull);
    EXPECT_EQ(random.NextBits(), 0xae17533239e499a1ull);

    random.Seed(42);
    EXPECT_EQ(random.NextBits(), 0x15780b2e0c2ec716ull);

    Random other(43);
    EXPECT_NE(other.NextBits(), 0x15780b2e0c2ec716ull);

    // The shared generator must also restart from its seed: the second 20 draws repeat the first
    // 20.
    Random::SetSeed(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Global().Range(1000));
    Random::SetSeed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Global().Range(1000), first[static_cast<std::size_t>(i)]);
}

TEST(Random, IntegerRangesStayInBoundsAndReachEveryValue) {
    Random random(1);
    // An empty or negative range gives 0 and must not divide by or negate n; INT_MIN has no
    // positive counterpart in int.
    for (const int n : {0, -5, INT_MIN}) EXPECT_EQ(random.Range(n), 0);
    EXPECT_EQ(random.Range(1), 0);

    std::set<int> below3;
    std::set<int> inclusive;
    // With three possible values, 3000 draws leave practically no chance of missing one, so the
    // sets below can be compared exactly.
    for (int i = 0; i < 3000; ++i) {
        const int a = random.Range(3);
        ASSERT_TRUE(a >= 0 && a < 3);
        below3.insert(a);
        const int b = random.RangeInclusive(3, 1);  // bounds in either order
        ASSERT_TRUE(b >= 1 && b <= 3);
        inclusive.insert(b);
    }
    EXPECT_EQ(below3, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(inclusive, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(random.RangeInclusive(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        const int full = random.RangeInclusive(INT_MIN, INT_MAX);  // no overflow in the span
        (void)full;
        const int big = random.Range(INT_MAX);
        ASSERT_TRUE(big >= 0 && big < INT_MAX);
    }
}

TEST(Random, FloatDrawsStayInTheirClosedRanges) {
    Random random(2);
    bool sawTrue = false;
    bool sawFalse = false;
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = random.Value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        // Float bounds may also come in either order.
        const float r = random.Range(5.0f, -2.0f);
        ASSERT_TRUE(r >= -2.0f && r <= 5.0f);
        const auto p = random.InsideUnitSphere();
        // The squared length is enough here, since the radius is 1.
        ASSERT_LE(p[0] * p[0] + p[1] * p[1] + p[2] * p[2], 1.0f);
        (random.Bool() ? sawTrue : sawFalse) = true;
    }
    // About 50 of 5000 even draws fall below 0.01, and as many above 0.99.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_TRUE(sawTrue && sawFalse);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
