#pragma once

#include <cstdint>

namespace Vantor {

// The one process-wide 15-bit generator. Its sequence is fixed and documented
// (x = x * 214013 + 2531011, value = (x >> 16) & 0x7FFF) so that a game replays
// identically on every machine from the same seed. Constructing the `Random`
// member of the Game seeds it from calendar time; tests seed it themselves.
class Random {
public:
    static constexpr int kMax = 32767;

    // Seeds from the platform's calendar time in seconds.
    Random();

    static void Seed(uint32_t seed);
    // One raw draw, 0..32767; the game's integer choices use Next() % n.
    static int Next();
    // min + (r / 32767) * (max - min); min may exceed max.
    static float Range(float min, float max);
    // r / 32767, 0..1 inclusive.
    static float Percent();

private:
    static uint32_t state;
};

} // namespace Vantor
