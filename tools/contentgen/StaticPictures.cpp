#include "StaticPictures.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ContentGen {

Image StaticPictures::Frame(std::uint32_t seed, int index, int count) const {
    Noise noise(seed * 7919u + static_cast<std::uint32_t>(index) * 104729u + 17u);
    Image frame(SIZE, SIZE);
    const float rollCentre = SIZE * (static_cast<float>(index) + 0.5f) / static_cast<float>(count);

    // A few torn lines per frame: short runs of brighter rows.
    std::vector<float> rowLift(SIZE, 0.0f);
    const int tears = 2 + static_cast<int>(noise.Unit() * 3.0f);
    for (int t = 0; t < tears; ++t) {
        const int row = static_cast<int>(noise.Unit() * SIZE);
        const int height = 1 + static_cast<int>(noise.Unit() * 3.0f);
        const float lift = noise.Range(0.15f, 0.35f);
        for (int r = row; r < std::min(SIZE, row + height); ++r) rowLift[r] = lift;
    }

    for (int y = 0; y < SIZE; ++y) {
        // Roll bar: a soft band of extra brightness with wrap-around.
        float dy = std::fabs(y - rollCentre);
        dy = std::min(dy, SIZE - dy);
        const float roll = 0.18f * std::exp(-dy * dy / (2.0f * 18.0f * 18.0f));
        const float scan = y % 2 == 0 ? 1.0f : 0.72f;
        const float rowGain = noise.Range(0.9f, 1.05f); // lines differ slightly in strength
        float smear = noise.Unit();
        for (int x = 0; x < SIZE; ++x) {
            // Snow is smeared along the line, as the picture tube's beam sweeps.
            smear = smear * 0.45f + noise.Unit() * 0.55f;
            const float snow = std::pow(smear, 1.4f);
            const float value = std::clamp((0.12f + 0.78f * snow) * rowGain * scan + roll + rowLift[y], 0.0f, 1.0f);
            frame.Set(x, y, Grey(value));
        }
    }
    return frame;
}

} // namespace ContentGen
