/*
 * Generates waveforms from a phase that runs from 0 to 1 per cycle. SetFrequency sets the step per
 * sample and Advance applies it once; the waveform getters read the phase and correct each jump
 * with a polyBLEP term.
 */
#include "Oscillator.h"

#include "SoundBuffer.h"

#include <cmath>
#include <numbers>

namespace ContentGen {

void Oscillator::SetFrequency(double hertz) { increment = hertz / SAMPLE_RATE; }

void Oscillator::Advance() {
    phase += increment;
    if (phase >= 1.0) phase -= 1.0;
}

float Oscillator::Sine() const { return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase)); }

float Oscillator::Blep(double t) const {
    const double dt = increment;
    if (dt <= 0.0) return 0.0f;
    // Within one step after the wrap, or one step before it, a quadratic smooths the jump.
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

float Oscillator::Saw() const { return static_cast<float>(2.0 * phase - 1.0) - Blep(phase); }

float Oscillator::Square(float pulseWidth) const {
    float value = phase < pulseWidth ? 1.0f : -1.0f;
    value += Blep(phase);
    double falling = phase - pulseWidth;
    // Shifts the falling edge to phase 0: at width 0.5 and phase 0.2, falling is -0.3, which wraps
    // to 0.7.
    falling -= std::floor(falling);
    value -= Blep(falling);
    return value;
}

} // namespace ContentGen
