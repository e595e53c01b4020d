/*
 * Turns four 64-bit state words into random numbers: Seed fills them, NextBits advances them, and
 * the other draws reshape its output, so an added or reordered draw shifts every later result.
 */
#include "engine/base/Random.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must stay within 1 to 63, since shifting by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances the local seed, so the words differ and cannot all be zero, a state
    // NextBits would never leave.
    for (auto& s : m_state)
        s = SplitMix(seed);
}

// xoshiro256**: small, fast and well distributed.
std::uint64_t Random::NextBits() {
    const std::uint64_t result = Rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = Rotl(m_state[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first because the difference can overflow int: -2000000000 to 2000000000 spans
    // 4000000000.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the draw unbiased for spans that do not divide 2^64.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits;
    do {
        bits = NextBits();
    } while (bits >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(bits % span));
}

float Random::Range(float min, float max) {
    // Dividing 24 bits by 2^24 - 1 lets unit reach exactly 1.
    const double unit = static_cast<double>(NextBits() >> 40) / static_cast<double>((1ULL << 24) - 1);
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

double Random::NextDouble() {
    // 53 bits scaled by 2^-53 peak at 1 - 2^-53, below 1.
    return static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740992.0);
}

Random& Random::Global() {
    static Random source;
    return source;
}

}  // namespace engine
