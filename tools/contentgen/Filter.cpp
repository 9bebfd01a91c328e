/*
 * Sets the coefficients of the trapezoidal state-variable filter and of the one-pole low-pass.
 * Process runs one sample through the filter, updating its two integrator states and all three
 * outputs.
 */
#include "Filter.h"

#include "SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ContentGen {

void Filter::Set(float cutoffHz, float resonance) {
    // Clamping to between 10 Hz and 0.45 of the sample rate keeps tan finite.
    const float nyquistSafe = std::clamp(cutoffHz, 10.0f, SAMPLE_RATE * 0.45f);
    g = std::tan(std::numbers::pi_v<float> * nyquistSafe / SAMPLE_RATE);
    // Capping resonance at 0.98 keeps the damping k above zero.
    k = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.98f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

void Filter::Process(float input) {
    const float v3 = input - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    low = v2;
    band = v1;
    high = input - k * v1 - v2;
}

void OnePole::Set(float cutoffHz) {
    coefficient = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / SAMPLE_RATE);
}

} // namespace ContentGen
