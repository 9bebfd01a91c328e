/*
 * Each synth's Play renders one Voice into a SoundBuffer, adding frame by frame from
 * voice.startFrame, so voices that overlap are summed. Every call makes its own oscillators,
 * filters, noise and delay line, so calls share nothing but the buffer. A voice's length comes
 * from its envelope, its gate or a fixed time, and frames past the buffer's end are dropped by
 * AddPanned. Filters are retuned only every FILTER_UPDATE_FRAMES frames (every 32 for the pad).
 * Most synths pan a mono voice with Pan::At; the lead instead writes separate left and right
 * signals.
 */
#include "SynthVoices.h"

#include "Filter.h"
#include "Noise.h"
#include "Oscillator.h"
#include "SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ContentGen {

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
// Filter coefficients involve a tangent; refreshing them every few frames is inaudible.
constexpr std::size_t FILTER_UPDATE_FRAMES = 8;

// The +1 always gives at least one frame, and 0.16 s becomes 7056 + 1 = 7057 frames.
std::size_t FramesFor(double seconds) { return static_cast<std::size_t>(seconds * SAMPLE_RATE) + 1; }

// A cent is 1/1200 of an octave, so Cents(6) ≈ 1.0035 and Cents(1200) = 2.
double Cents(double cents) { return std::pow(2.0, cents / 1200.0); }

} // namespace

void BassSynth::Play(const Voice& voice, SoundBuffer& out) const {
    const Pan pan = Pan::At(voice.pan);
    const Envelope amp{0.003f, 0.35f, 0.55f, 0.07f};
    const std::size_t frames = FramesFor(amp.Length(voice.gateSeconds));
    // Two saws 12 cents apart beat slowly against each other: at 110 Hz that is about 0.77 Hz. The
    // sine at the note's own pitch holds the fundamental steady.
    Oscillator sawA(0.0), sawB(0.37), sub(0.0);
    sawA.SetFrequency(voice.hertz * Cents(-6));
    sawB.SetFrequency(voice.hertz * Cents(6));
    sub.SetFrequency(voice.hertz);
    Filter filter;
    EnvelopeCursor level(amp, voice.gateSeconds);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        if (i % FILTER_UPDATE_FRAMES == 0)
            filter.Set(160.0f + 1700.0f * voice.velocity * std::exp(-t / 0.07f), 0.45f);
        filter.Process((sawA.Saw() + sawB.Saw()) * 0.5f);
        const float value = filter.Low() * 0.8f + sub.Sine() * 0.55f;
        // tanh softly saturates the sum, which can go past 1, so loud notes thicken instead of
        // clipping hard.
        out.AddPanned(voice.startFrame + i, std::tanh(value * 1.3f) * level.Next() * voice.velocity, pan);
        sawA.Advance();
        sawB.Advance();
        sub.Advance();
    }
}

void LeadSynth::Play(const Voice& voice, SoundBuffer& out) const {
    const Envelope amp{0.012f, 0.4f, 0.7f, 0.18f};
    const std::size_t frames = FramesFor(amp.Length(voice.gateSeconds));
    Oscillator left(0.0), right(0.5), low(0.25), vibrato(0.0);
    vibrato.SetFrequency(5.5);
    Filter filterLeft, filterRight;
    EnvelopeCursor shape(amp, voice.gateSeconds);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // Vibrato creeps in on held notes only, as a singer's would.
        const float depth = 0.22f * std::clamp((t - 0.22f) / 0.3f, 0.0f, 1.0f);
        // `depth` reaches 0.22 semitones, and 2^(semitones / 12) turns that into a ratio, so the
        // pitch swings by about ±22 cents.
        const double bend = std::pow(2.0, depth * vibrato.Sine() / 12.0);
        // The left and right saws, detuned ±8 cents with a separate filter each, go straight to
        // channels 0 and 1 to make the lead wide without a pan.
        left.SetFrequency(voice.hertz * bend * Cents(-8));
        right.SetFrequency(voice.hertz * bend * Cents(8));
        low.SetFrequency(voice.hertz * bend * 0.5);
        if (i % FILTER_UPDATE_FRAMES == 0) {
            // The cutoff follows the pitch: at 440 Hz and velocity 1 it starts at 900 + 3800 + 660
            // = 5360 Hz.
            const float cutoff = 900.0f + 3800.0f * voice.velocity * std::exp(-t / 0.25f) +
                                 static_cast<float>(voice.hertz) * 1.5f;
            filterLeft.Set(cutoff, 0.3f);
            filterRight.Set(cutoff, 0.3f);
        }
        const float sub = low.Square(0.5f) * 0.25f;
        filterLeft.Process(left.Saw() + sub);
        filterRight.Process(right.Saw() + sub);
        const float level = shape.Next() * voice.velocity * 0.6f;
        out.Add(0, voice.startFrame + i, filterLeft.Low() * level);
        // A mono buffer gets only the left signal.
        if (out.Channels() > 1) out.Add(1, voice.startFrame + i, filterRight.Low() * level);
        left.Advance();
        right.Advance();
        low.Advance();
        vibrato.Advance();
    }
}

void PadSynth::Play(const Voice& voice, SoundBuffer& out) const {
    constexpr int UNISON = 3;
    constexpr double DETUNE_CENTS[UNISON] = {-11.0, 0.0, 10.0};
    constexpr float SPREAD[UNISON] = {-0.7f, 0.0f, 0.7f};
    const std::size_t frames = FramesFor(envelope.Length(voice.gateSeconds));
    // The start phases come from the voice's seed, so the three saws start out of step in a way
    // that repeats for the same seed.
    Noise phases(voice.seed);
    Oscillator saws[UNISON];
    Filter filters[UNISON];
    Pan pans[UNISON];
    for (int u = 0; u < UNISON; ++u) {
        pans[u] = Pan::At(voice.pan + SPREAD[u]);
        saws[u] = Oscillator(phases.Unit());
        saws[u].SetFrequency(voice.hertz * Cents(DETUNE_CENTS[u]));
    }
    EnvelopeCursor shape(envelope, voice.gateSeconds);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // The pad is retuned only every 32 frames, since its filter moves slowly.
        if (i % (FILTER_UPDATE_FRAMES * 4) == 0) {
            // The filter breathes open through the note and back.
            const float swell = std::sin(std::min(t / static_cast<float>(voice.gateSeconds + 0.01), 1.0f) *
                                         std::numbers::pi_v<float>);
            // `swell` rises from 0 to 1 at mid-gate and back to 0 at the gate's end, and stays 0
            // after it, so the cutoff moves between 0.6 and 1.4 × brightnessHz. The +0.01 keeps a
            // zero gate from dividing by zero.
            filters[0].Set(brightnessHz * (0.6f + 0.8f * swell), 0.15f);
            // Only the first filter works out the coefficients, and the others copy them, all
            // three following one cutoff.
            for (int u = 1; u < UNISON; ++u) filters[u].CopyTuning(filters[0]);
        }
        // 0.33 is about 1/3, so the three summed saws stay near the level of one.
        const float level = shape.Next() * voice.velocity * 0.33f;
        for (int u = 0; u < UNISON; ++u) {
            filters[u].Process(saws[u].Saw());
            out.AddPanned(voice.startFrame + i, filters[u].Low() * level, pans[u]);
            saws[u].Advance();
        }
    }
}

// A plucked string (Karplus–Strong): a noise burst circulates in a delay line one period long, and
// averaging on each pass dulls and damps it.
void PluckSynth::Play(const Voice& voice, SoundBuffer& out) const {
    const Pan pan = Pan::At(voice.pan);
    // The loop's two-point average adds half a sample, so the line holds the rest of the period.
    const double delay = SAMPLE_RATE / voice.hertz - 0.5;
    // At 110 Hz the delay is 400.9 - 0.5 = 400.4 frames, giving a 404-frame line. The extra frames
    // leave room for the fractional read and its neighbour.
    const std::size_t size = static_cast<std::size_t>(delay) + 4;
    std::vector<float> line(size, 0.0f);
    Noise noise(voice.seed);
    // A softened noise burst: plucked near the middle of the string, not at the bridge.
    OnePole soften;
    soften.Set(1800.0f + 3000.0f * voice.velocity);
    float mean = 0.0f;
    // The line is filled with softened noise while its sum is kept for the mean below.
    for (float& s : line) mean += (s = soften.Process(noise.Bipolar()));
    // The loop keeps any offset of the burst for as long as the string rings: remove it.
    mean /= static_cast<float>(line.size());
    for (float& s : line) s -= mean;

    const float release = 0.08f;
    const float gate = static_cast<float>(voice.gateSeconds);
    const std::size_t frames = FramesFor(gate + release);
    std::size_t write = 0;
    float previous = 0.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // The read position trails the write position by `delay` frames, wrapped into the ring.
        double read = static_cast<double>(write) - delay;
        while (read < 0.0) read += static_cast<double>(size);
        const std::size_t a = static_cast<std::size_t>(read) % size;
        const float fraction = static_cast<float>(read - std::floor(read));
        // Linear interpolation between neighbouring frames gives the fractional delay that tunes
        // the pitch between whole-frame steps.
        const float output = line[a] + (line[(a + 1) % size] - line[a]) * fraction;
        // Palm-muted after the gate: the loop loses energy much faster.
        const float damping = t < gate ? 0.995f : 0.9f;
        // Averaging this output with the last one is the loop's low-pass. The 0.995 factor takes
        // away a little more on each pass, and 0.9 after the gate damps the string quickly.
        line[write] = damping * 0.5f * (output + previous);
        previous = output;
        write = (write + 1) % size;
        // A linear fade over the 80 ms after the gate brings the output to zero by the last frame.
        const float fade = t > gate ? std::max(0.0f, 1.0f - (t - gate) / release) : 1.0f;
        out.AddPanned(voice.startFrame + i, output * voice.velocity * fade, pan);
    }
}

void BlipSynth::Play(const Voice& voice, SoundBuffer& out) const {
    const Pan pan = Pan::At(voice.pan);
    // The gate is capped at 90 ms and a 60 ms tail is added, so a blip lasts at most 0.15 s.
    const double seconds = std::min(voice.gateSeconds, 0.09) + 0.06;
    const std::size_t frames = FramesFor(seconds);
    Oscillator pulse;
    Filter filter;
    filter.Set(4500.0f, 0.1f);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // Starts a fifth high and drops onto the note within a few milliseconds: the shot's "pew".
        pulse.SetFrequency(voice.hertz * std::pow(2.0, 7.0 * std::exp(-t / 0.006f) / 12.0));
        // A narrow pulse sits off centre: take its average out, or every note thumps.
        filter.Process(pulse.Square(0.25f) + 0.5f);
        const float attack = std::min(1.0f, t / 0.0008f);
        // Over the last quarter of the frames the level ramps linearly to zero: at three quarters
        // of the way, (1 - 0.75) × 4 = 1.
        const float tail = std::min(1.0f, (1.0f - static_cast<float>(i) / frames) * 4.0f);
        const float amp = attack * tail * std::exp(-t / 0.045f);
        out.AddPanned(voice.startFrame + i, filter.Low() * amp * voice.velocity, pan);
        pulse.Advance();
    }
}

void ZapSynth::Play(const Voice& voice, SoundBuffer& out) const {
    const Pan pan = Pan::At(voice.pan);
    const std::size_t frames = FramesFor(0.16);
    float carrier = 0.0f, modulator = 0.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // The pitch starts an octave up (2^1 when t = 0) and falls onto the note within a few tens
        // of milliseconds.
        const float hertz = static_cast<float>(voice.hertz) * std::pow(2.0f, std::exp(-t / 0.012f));
        // The modulation index falls from 3.9 to 0.4, so the zap starts harsh and ends close to a
        // pure tone.
        const float index = 0.4f + 3.5f * std::exp(-t / 0.03f);
        // The modulator runs at twice the carrier's frequency.
        modulator += hertz * 2.0f / SAMPLE_RATE;
        carrier += hertz / SAMPLE_RATE;
        // Phases are wrapped to 0 to 1, so float precision does not wear away over the voice.
        modulator -= std::floor(modulator);
        carrier -= std::floor(carrier);
        const float value = std::sin(TWO_PI * carrier + index * std::sin(TWO_PI * modulator));
        const float attack = std::min(1.0f, t / 0.001f);
        const float tail = std::min(1.0f, (1.0f - static_cast<float>(i) / frames) * 4.0f);
        out.AddPanned(voice.startFrame + i, value * attack * tail * std::exp(-t / 0.05f) * voice.velocity, pan);
    }
}

void BellSynth::Play(const Voice& voice, SoundBuffer& out) const {
    const Pan pan = Pan::At(voice.pan);
    const std::size_t frames = FramesFor(ringSeconds);
    const double ratio = 3.5;
    // Exponential decays as a per-frame factor: the index (brightness) fades faster than the ring.
    const float amplitudeFade = std::exp(-1.0f / (ringSeconds * 0.3f * SAMPLE_RATE));
    const float indexFade = std::exp(-1.0f / (ringSeconds * 0.15f * SAMPLE_RATE));
    float amplitude = 1.0f, index = 2.2f;
    // The phases are doubles so that they stay precise over a long ring.
    double carrier = 0.0, modulator = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        carrier += voice.hertz / SAMPLE_RATE;
        // With a non-integer ratio of 3.5, the partials are not whole multiples of the note, which
        // gives the bell-like, inharmonic colour.
        modulator += voice.hertz * ratio / SAMPLE_RATE;
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
        const float value =
            std::sin(TWO_PI * static_cast<float>(carrier) + index * std::sin(TWO_PI * static_cast<float>(modulator)));
        const float attack = std::min(1.0f, t / 0.002f);
        const float tail = std::min(1.0f, (1.0f - static_cast<float>(i) / frames) * 4.0f);
        out.AddPanned(voice.startFrame + i, value * attack * tail * amplitude * voice.velocity, pan);
        amplitude *= amplitudeFade;
        index *= indexFade;
    }
}

} // namespace ContentGen
