#pragma once
// The engine's seedable random source. Integer draws are uniform over [min, max), float draws over
// [min, max]. The same seed gives the same sequence on every machine.
#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed);

    void Seed(std::uint64_t seed);
    // Uniform integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform double in [0, 1).
    double NextDouble();
    std::uint64_t NextBits();
    // The generator's whole state: two sources with equal states draw the same numbers from here on.
    std::array<std::uint64_t, 4> state() const { return {m_state[0], m_state[1], m_state[2], m_state[3]}; }

    // The source shared by the whole game.
    static Random& Global();

private:
    std::uint64_t m_state[4];
};

}  // namespace engine
