/*
 * Adds a reverb to each channel in place. Four parallel comb filters with damped feedback are
 * summed, passed through two all-passes in series, and added to the dry signal scaled by wet. Each
 * channel builds its own fresh delay lines, and the second channel's lines are 23 samples longer,
 * which makes the channels differ.
 */
#include "Reverb.h"

#include "SoundBuffer.h"

#include <array>
#include <vector>

namespace ContentGen {

namespace {

constexpr std::array<int, 4> COMB_LENGTHS = {1116, 1188, 1277, 1356};
constexpr std::array<int, 2> ALLPASS_LENGTHS = {556, 441};
constexpr int STEREO_SPREAD = 23;
constexpr float ALLPASS_FEEDBACK = 0.5f;

struct Comb {
    std::vector<float> line;
    std::size_t index = 0;
    float store = 0.0f;
    float Process(float input, float feedback, float damping) {
        const float output = line[index];
        // A one-pole low-pass in the feedback path; higher damping keeps more of the previous
        // value and dulls the tail.
        store = output * (1.0f - damping) + store * damping;
        line[index] = input + store * feedback;
        if (++index == line.size()) index = 0;
        return output;
    }
};

struct Allpass {
    std::vector<float> line;
    std::size_t index = 0;
    float Process(float input) {
        const float delayed = line[index];
        const float output = delayed - input;
        line[index] = input + delayed * ALLPASS_FEEDBACK;
        if (++index == line.size()) index = 0;
        return output;
    }
};

} // namespace

void Reverb::Process(SoundBuffer& sound) const {
    // A roomSize of 0 gives 0.7 and 1 gives 0.98; the menu's 0.85 gives 0.938.
    const float feedback = 0.7f + 0.28f * roomSize;
    for (int c = 0; c < sound.Channels(); ++c) {
        const int spread = c * STEREO_SPREAD;
        std::array<Comb, 4> combs;
        std::array<Allpass, 2> allpasses;
        for (std::size_t i = 0; i < combs.size(); ++i) combs[i].line.assign(COMB_LENGTHS[i] + spread, 0.0f);
        for (std::size_t i = 0; i < allpasses.size(); ++i) allpasses[i].line.assign(ALLPASS_LENGTHS[i] + spread, 0.0f);

        float* samples = sound.Channel(c);
        for (std::size_t i = 0; i < sound.Frames(); ++i) {
            // Quartered because the four comb outputs are summed.
            const float input = samples[i] * 0.25f;
            float out = 0.0f;
            for (auto& comb : combs) out += comb.Process(input, feedback, damping);
            for (auto& allpass : allpasses) out = allpass.Process(out);
            samples[i] += out * wet;
        }
    }
}

} // namespace ContentGen
