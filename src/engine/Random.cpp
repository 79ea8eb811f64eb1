#include "engine/Random.h"

#include <algorithm>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
    // splitmix64 never yields an all-zero xoshiro state for four consecutive outputs.
    std::uint64_t x = seed;
    for (auto& word : state) word = SplitMix64(x);
}

std::uint64_t Random::NextBits() {
    // xoshiro256**
    const std::uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

std::uint64_t Random::Below(std::uint64_t n) {
    // Rejection on the top 32 bits: n is at most 2^32 here, so at most half the draws are
    // rejected and the result is exactly uniform.
    const std::uint64_t span = std::uint64_t{1} << 32;
    const std::uint64_t limit = span - span % n;
    for (;;) {
        const std::uint64_t draw = NextBits() >> 32;
        if (draw < limit) return draw % n;
    }
}

int Random::Range(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(Below(static_cast<std::uint64_t>(n)));
}

int Random::RangeInclusive(int a, int b) {
    const std::int64_t low = std::min(a, b);
    const std::int64_t high = std::max(a, b);
    const auto count = static_cast<std::uint64_t>(high - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(Below(count)));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable and every step is exact in float.
    constexpr float steps = 16777215.0f;
    return static_cast<float>(NextBits() >> 40) / steps;
}

float Random::Range(float a, float b) {
    const float low = std::min(a, b);
    const float high = std::max(a, b);
    return std::clamp(low + (high - low) * Value(), low, high);
}

bool Random::Bool() { return (NextBits() >> 63) != 0; }

std::array<float, 3> Random::InsideUnitSphere() {
    for (;;) {
        const float x = Value() * 2.0f - 1.0f;
        const float y = Value() * 2.0f - 1.0f;
        const float z = Value() * 2.0f - 1.0f;
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

Random& Random::Global() {
    static Random instance;
    return instance;
}

void Random::SetSeed(std::uint64_t seed) { Global().Seed(seed); }

}  // namespace engine
