#pragma once
#include <cstdint>

namespace ContentGen {

// A small seeded generator (xorshift32): every drum hit, scrape and static frame
// draws from its own seed, so the content is the same on every run and machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}

    std::uint32_t NextBits() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uniform in [0, 1).
    float Unit() { return (NextBits() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1): white noise.
    float Bipolar() { return Unit() * 2.0f - 1.0f; }
    float Range(float low, float high) { return low + (high - low) * Unit(); }

private:
    std::uint32_t state;
};

} // namespace ContentGen
