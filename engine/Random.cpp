/*
 * Implements the single shared linear congruential generator: the state is static, so constructing
 * any Random reseeds it for every user.
 */
#include "Random.h"

#include "Platform.h"

#include <ctime>

namespace Vantor {

uint32_t Random::state = 1;

Random::Random() {
    // Without a platform, standard library calendar time is used; either way the seconds are cut
    // to 32 bits.
    int64_t seconds = Platform::instance ? Platform::instance->GetCalendarSeconds()
                                         : static_cast<int64_t>(std::time(nullptr));
    Seed(static_cast<uint32_t>(seconds));
}

void Random::Seed(uint32_t seed) { state = seed; }

int Random::Next() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

float Random::Range(float min, float max) {
    // Dividing by kMax lets r reach exactly 1, so max itself can come out.
    float r = static_cast<float>(Next()) / static_cast<float>(kMax);
    return min + r * (max - min);
}

float Random::Percent() { return static_cast<float>(Next()) / static_cast<float>(kMax); }

} // namespace Vantor
