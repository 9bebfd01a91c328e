/*
 * Renders one drum hit per call, sample by sample, into a stereo buffer from the voice's start
 * frame onward. Each Play builds fresh oscillators, a noise source seeded from the voice, and
 * state-variable filters, so a hit depends only on the voice and the instrument's settings. Every
 * frame multiplies the sound by an attack ramp, an exponential decay and a linear tail that
 * reaches zero at the last frame. The result then goes through the voice's pan. Samples are added
 * to the buffer rather than written over it, so overlapping hits sum.
 */
#include "DrumVoices.h"

#include "Filter.h"
#include "Noise.h"
#include "Oscillator.h"
#include "SoundBuffer.h"

#include <array>
#include <cmath>

namespace ContentGen {

void Kick::Play(const Voice& voice, SoundBuffer& out) const {
    const Pan pan = Pan::At(voice.pan);
    // Renders 1.6 decay times of sound: decaySeconds 0.42 gives 0.672 s. The tail factor below,
    // scaled by 6, fades the last sixth of those frames linearly to zero.
    const std::size_t frames = static_cast<std::size_t>(decaySeconds * 1.6 * SAMPLE_RATE);
    Oscillator body;
    Noise noise(voice.seed);
    Filter click;
    click.Set(3000.0f, 0.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // Pitch slides exponentially from topHz to bottomHz with a 30 ms time constant. For 160 to
        // 55 Hz, after 30 ms it is about 55 + 105 × 0.37 ≈ 94 Hz.
        body.SetFrequency(bottomHz + (topHz - bottomHz) * std::exp(-t / 0.03f));
        const float attack = std::min(1.0f, t / 0.0015f);
        const float tail = 1.0f - static_cast<float>(i) / frames;
        const float amp = attack * std::exp(-t / (decaySeconds * 0.35f)) * std::min(1.0f, tail * 6.0f);
        // Noise low-passed at 3 kHz forms the click. Below, it decays with a 4 ms time constant
        // and is mixed at half strength over the sine body.
        click.Process(noise.Bipolar());
        float value = body.Sine() * amp + click.Low() * std::exp(-t / 0.004f) * 0.5f;
        // A touch of saturation thickens the boom without raising its peak.
        value = std::tanh(value * 1.6f) / std::tanh(1.6f);
        out.AddPanned(voice.startFrame + i, value * voice.velocity, pan);
        // The oscillator advances after it is read, so the first frame uses its starting phase.
        body.Advance();
    }
}

void Snare::Play(const Voice& voice, SoundBuffer& out) const {
    const Pan pan = Pan::At(voice.pan);
    // Fixed 0.32 s length whatever the voice's gate. The tail factor, scaled by 8, fades only the
    // last eighth linearly to zero.
    const std::size_t frames = static_cast<std::size_t>(0.32 * SAMPLE_RATE);
    Oscillator body;
    Noise noise(voice.seed);
    Filter band;
    band.Set(2600.0f, 0.25f);
    Filter air;
    air.Set(6500.0f, 0.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // Body pitch falls from 265 Hz toward 175 Hz with a 15 ms time constant.
        body.SetFrequency(175.0f + 90.0f * std::exp(-t / 0.015f));
        // One noise sample feeds both filters, so the band and the air come from the same source.
        const float white = noise.Bipolar();
        band.Process(white);
        air.Process(white);
        const float attack = std::min(1.0f, t / 0.001f);
        const float tail = std::min(1.0f, (1.0f - static_cast<float>(i) / frames) * 8.0f);
        const float tone = body.Sine() * std::exp(-t / 0.045f) * 0.55f;
        // The 2.6 kHz band is the rattle and the 6.5 kHz high-pass adds air. Both fade with a 75
        // ms time constant, slower than the 45 ms body tone.
        const float rattle = (band.Band() * 1.3f + air.High() * 0.35f) * std::exp(-t / 0.075f);
        out.AddPanned(voice.startFrame + i, (tone + rattle) * attack * tail * voice.velocity, pan);
        body.Advance();
    }
}

void Cymbal::Play(const Voice& voice, SoundBuffer& out) const {
    const Pan pan = Pan::At(voice.pan);
    // Inharmonic partial ratios in the spirit of the classic six-oscillator metal.
    constexpr std::array<float, 6> RATIOS = {1.0f, 1.4836f, 1.8013f, 2.5473f, 2.6316f, 3.8988f};
    // The voice's pitch sets the lowest partial, and its gate seconds set how long the metal
    // rings.
    const float base = static_cast<float>(voice.hertz);
    const double ring = voice.gateSeconds;
    // Length is 1.3 ring times plus 10 ms, so a 0.08 s closed hat renders 0.114 s.
    const std::size_t frames = static_cast<std::size_t>((ring * 1.3 + 0.01) * SAMPLE_RATE);
    std::array<Oscillator, 6> partials;
    for (std::size_t p = 0; p < partials.size(); ++p) {
        partials[p] = Oscillator(0.17 * p);
        partials[p].SetFrequency(base * RATIOS[p]);
    }
    Noise noise(voice.seed);
    Filter high;
    high.Set(highPassHz, 0.2f);
    Filter shimmer;
    shimmer.Set(10500.0f, 0.1f);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        float metal = 0.0f;
        for (auto& p : partials) {
            metal += p.Square();
            p.Advance();
        }
        // Six square partials can add up to six times one square's level, so they are scaled down
        // hard before the noise is mixed in.
        const float raw = metal * 0.12f + noise.Bipolar() * 0.6f;
        high.Process(raw);
        // Shimmer takes the already high-passed signal, so its band output centres near 10.5 kHz
        // on top of the high-pass.
        shimmer.Process(high.High());
        const float attack = std::min(1.0f, t / 0.0008f);
        const float tail = std::min(1.0f, (1.0f - static_cast<float>(i) / frames) * 5.0f);
        // The decay time constant is 0.3 of the ring time, so a 0.35 s open hat falls by a factor
        // of e every 0.105 s.
        const float amp = attack * tail * std::exp(-t / static_cast<float>(ring * 0.3));
        out.AddPanned(voice.startFrame + i, (high.High() * 0.6f + shimmer.Band() * 0.7f) * amp * voice.velocity, pan);
    }
}

} // namespace ContentGen
