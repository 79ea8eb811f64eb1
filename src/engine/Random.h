#pragma once

// The one random source of the game. Its own generator (xoshiro256**, seeded through splitmix64)
// and its own mappings to ranges, so a seed gives the same numbers with every compiler and
// standard library. Tests seed the global instance (SetSeed) or hand a local instance around.

#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    // The global instance starts from this seed, so an unseeded run is reproducible too; a
    // program that wants different runs seeds it from the clock itself.
    static constexpr std::uint64_t DefaultSeed = 0x6b656c76u;

    explicit Random(std::uint64_t seed = DefaultSeed);

    void Seed(std::uint64_t seed);

    // Raw 64 random bits.
    std::uint64_t NextBits();

    // Integer in [0, n); 0 when n <= 0.
    int Range(int n);
    // Integer in [min(a,b), max(a,b)], both included.
    int RangeInclusive(int a, int b);
    // Float in [0, 1], both ends included (24-bit resolution).
    float Value();
    // Float in [min(a,b), max(a,b)], both ends included. Range(0, x) is the "[0, x]" draw.
    float Range(float a, float b);
    // Two int bounds would silently pick the float overload: say which one is meant.
    float Range(int a, int b) = delete;
    bool Bool();
    // A point (x, y, z) inside or on the unit sphere, uniform over its volume.
    std::array<float, 3> InsideUnitSphere();

    static Random& Global();
    static void SetSeed(std::uint64_t seed);

private:
    std::uint64_t Below(std::uint64_t n);  // uniform in [0, n), n >= 1

    std::array<std::uint64_t, 4> state{};
};

}  // namespace engine
