/*
 * Builds the game's mono one-shot sounds by adding layers into a one-channel SoundBuffer sized to
 * the sound's length, then fading its end and scaling it to a fixed peak. The helpers in the
 * anonymous namespace each add one layer to channel 0: a swept sine thump, a noise blast through a
 * closing filter, and sparse crackle. The explosions combine all three, while the scrape, alarm
 * and pad tone add their own loops. Layers are summed, so their order does not matter, but
 * FadeEdges and then Normalise must come last so that the level is measured on the finished sound.
 */
#include "SoundEffects.h"

#include "Filter.h"
#include "Instrument.h"
#include "Noise.h"
#include "Oscillator.h"
#include "SynthVoices.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ContentGen {

namespace {

// Truncates to whole frames: 0.5 s gives 22050 frames, and 0.004 s (176.4) gives 176.
std::size_t Frames(double seconds) { return static_cast<std::size_t>(seconds * SAMPLE_RATE); }

// Sets the loudest sample to exactly `peak`: a sound peaking at 1.5 with a target of 0.6 is scaled
// by 0.4.
void Normalise(SoundBuffer& sound, float peak) { sound.Scale(peak / sound.Peak()); }

// A sine sweeping exponentially from `fromHz` to `toHz` with time constant `sweep`.
void AddThump(SoundBuffer& out, float fromHz, float toHz, float sweep, float decay, float gain) {
    Oscillator sine;
    // Stops after six decay time constants, where the envelope is down to e^-6 (about 0.25%), or
    // at the buffer's end. With decay 0.05 that is 0.3 s, or 13230 frames.
    const std::size_t frames = std::min(out.Frames(), Frames(decay * 6.0));
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // At t = 0 the pitch is fromHz, and it closes on toHz. For 120 to 40 Hz with sweep 0.05,
        // it reaches 40 + 80 × 0.37 ≈ 69 Hz at 50 ms.
        sine.SetFrequency(toHz + (fromHz - toHz) * std::exp(-t / sweep));
        // The 2 ms linear ramp keeps the first sample from clicking.
        out.Add(0, i, sine.Sine() * std::exp(-t / decay) * std::min(1.0f, t / 0.002f) * gain);
        sine.Advance();
    }
}

// Noise through a low-pass that closes from `openHz` to `closedHz`.
void AddBlast(SoundBuffer& out, std::uint32_t seed, float openHz, float closedHz, float sweep, float decay, float gain) {
    Noise noise(seed);
    Filter filter;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // The cutoff is retuned only on every eighth frame; the sweep is slow enough that the
        // steps do not show.
        if (i % 8 == 0) filter.Set(closedHz + (openHz - closedHz) * std::exp(-t / sweep), 0.2f);
        filter.Process(noise.Bipolar());
        out.Add(0, i, filter.Low() * std::exp(-t / decay) * std::min(1.0f, t / 0.003f) * gain);
    }
}

// Sparse sharp clicks thinning out over time: flying debris.
void AddCrackle(SoundBuffer& out, std::uint32_t seed, float density, float decay, float gain) {
    Noise noise(seed);
    Filter tone;
    tone.Set(2500.0f, 0.5f);
    float burst = 0.0f;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // The chance of a click on each frame is density / SAMPLE_RATE, which thins out with
        // `decay`, so `density` is about clicks per second at the start: 60 gives about 0.00136
        // per frame. Each click restarts `burst` at a random level between 0.3 and 1.
        if (noise.Unit() < density / SAMPLE_RATE * std::exp(-t / decay)) burst = noise.Range(0.3f, 1.0f);
        // Multiplying by 0.985 each frame halves a click in about 46 frames (about 1 ms), which
        // keeps each one sharp.
        burst *= 0.985f;
        tone.Process(noise.Bipolar() * burst);
        out.Add(0, i, tone.Band() * gain);
    }
}

} // namespace

// A bell at A5 (880 Hz) with a sine body at 440 Hz, both in a 0.5 s buffer.
SoundBuffer SoundEffects::PadTone() const {
    SoundBuffer tone(1, Frames(0.5));
    Voice voice;
    voice.hertz = MidiToHertz(81); // A5
    voice.velocity = 1.0f;
    BellSynth(0.5f).Play(voice, tone);
    // A soft sine an octave below gives the tone body at low playback pitch.
    Oscillator body;
    body.SetFrequency(voice.hertz * 0.5);
    for (std::size_t i = 0; i < tone.Frames(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // The body fades with a 0.12 s time constant and has its own 3 ms attack, so it stays
        // under the bell's ring.
        tone.Add(0, i, body.Sine() * 0.35f * std::exp(-t / 0.12f) * std::min(1.0f, t / 0.003f));
        body.Advance();
    }
    // Only a 30 ms fade-out is needed: both layers already ramp in from silence.
    tone.FadeEdges(0, Frames(0.03));
    Normalise(tone, 0.7f);
    return tone;
}

SoundBuffer SoundEffects::Alarm() const {
    constexpr double HALF = 0.35; // seconds per tone; the cycle is 0.7 s
    constexpr std::array<double, 2> TONES = {987.77, 739.99}; // B5 then F#5
    // 0.7 s is 30870 frames. The second tone starts at Frames(0.35) = 15435.
    SoundBuffer alarm(1, Frames(HALF * 2));
    // These oscillators are declared outside the loop, so their phase runs on into the second
    // tone. The filter below is made fresh for each tone, so the first tone's filter state does
    // not carry over.
    Oscillator wave, wobble;
    wobble.SetFrequency(14.0);
    for (int half = 0; half < 2; ++half) {
        const std::size_t begin = Frames(HALF * half);
        const std::size_t length = Frames(HALF);
        Filter filter;
        filter.Set(3500.0f, 0.3f);
        for (std::size_t i = 0; i < length; ++i) {
            const float t = static_cast<float>(i) / SAMPLE_RATE;
            // The 14 Hz wobble moves the pitch by ±0.6%, about ±10 cents.
            wave.SetFrequency(TONES[half] * (1.0 + 0.006 * wobble.Sine()));
            filter.Process(wave.Square(0.5f) * 0.6f + wave.Saw() * 0.4f);
            // Each tone swells in after a moment of silence and dies away before
            // its end, so the tones, and the five repeats, meet in silence.
            const float shape = std::min({1.0f, (t - 0.003f) / 0.008f, (static_cast<float>(HALF) - 0.006f - t) / 0.012f});
            // `shape` is negative in each tone's first 3 ms and last 6 ms, and max turns that into
            // silence. Between those it ramps in over 8 ms and out over 12 ms: at t = 7 ms it is
            // (0.004 / 0.008) = 0.5.
            alarm.Add(0, begin + i, filter.Low() * std::max(0.0f, shape));
            wave.Advance();
            wobble.Advance();
        }
    }
    Normalise(alarm, 0.55f);
    return alarm;
}

SoundBuffer SoundEffects::Scrape() const {
    // Four fixed resonant frequencies, each given its own band filter below, make the metallic
    // ring.
    constexpr std::array<float, 4> RESONANCES = {820.0f, 1730.0f, 2950.0f, 4400.0f};
    SoundBuffer scrape(1, Frames(0.5));
    Noise noise(0xC4A5);
    std::array<Filter, 4> metal;
    for (std::size_t r = 0; r < metal.size(); ++r) metal[r].Set(RESONANCES[r], 0.93f);
    Filter grit;
    grit.Set(3000.0f, 0.2f);
    OnePole roughness;
    roughness.Set(120.0f);
    float grain = 1.0f;
    for (std::size_t i = 0; i < scrape.Frames(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // The contact catches and slips: a new random grain level every 4 ms.
        if (i % Frames(0.004) == 0) grain = noise.Range(0.15f, 1.0f);
        const float rough = roughness.Process(grain);
        // One noise sample per frame excites all four resonators and the grit filter, so they ring
        // on the same scraping.
        const float white = noise.Bipolar();
        float ring = 0.0f;
        for (auto& m : metal) {
            m.Process(white * rough);
            ring += m.Band();
        }
        grit.Process(white * rough);
        // The scrape has a 4 ms attack and fades with a 0.2 s time constant.
        const float shape = std::min(1.0f, t / 0.004f) * std::exp(-t / 0.2f);
        scrape.Add(0, i, (ring * 0.35f + grit.Band() * 0.8f) * shape);
    }
    // A low thump falling from 140 to 55 Hz over 0.3 s gives the impact weight under the scrape.
    AddThump(scrape, 140.0f, 55.0f, 0.02f, 0.05f, 0.5f);
    scrape.FadeEdges(0, Frames(0.05));
    Normalise(scrape, 0.6f);
    return scrape;
}

SoundBuffer SoundEffects::SmallExplosion() const {
    SoundBuffer blast(1, Frames(1.1));
    // A 1.1 s blast whose cutoff closes from 6000 to 220 Hz, with a 0.12 s sweep.
    AddBlast(blast, 0x5E1, 6000.0f, 220.0f, 0.12f, 0.22f, 1.0f);
    AddThump(blast, 120.0f, 40.0f, 0.05f, 0.16f, 0.9f);
    AddCrackle(blast, 0x5E2, 60.0f, 0.25f, 0.6f);
    blast.FadeEdges(0, Frames(0.1));
    // With three copies summed in phase, 3 × 0.3 reaches at most 0.9, which stays under full
    // scale.
    Normalise(blast, SMALL_EXPLOSION_PEAK);
    return blast;
}

SoundBuffer SoundEffects::BigExplosion() const {
    // 3 s is 132300 frames. Every layer is longer and lower than in the small explosion.
    SoundBuffer blast(1, Frames(3.0));
    AddBlast(blast, 0xB16, 8000.0f, 160.0f, 0.35f, 0.55f, 1.0f);
    AddThump(blast, 75.0f, 28.0f, 0.25f, 0.5f, 0.9f);
    AddCrackle(blast, 0xB17, 90.0f, 0.8f, 0.5f);

    // The rumble: brown noise below 120 Hz, swelling irregularly as it fades.
    Noise noise(0xB18);
    Filter rumble;
    rumble.Set(110.0f, 0.3f);
    Oscillator swellA, swellB;
    swellA.SetFrequency(2.7);
    swellB.SetFrequency(4.1);
    float brown = 0.0f;
    for (std::size_t i = 0; i < blast.Frames(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // A leaky sum of white noise. The 0.995 factor pulls it back towards zero so that it
        // cannot drift, and it leaves mostly low frequencies for the 110 Hz filter.
        brown = brown * 0.995f + noise.Bipolar() * 0.1f;
        rumble.Process(brown);
        // The two slow sines, at rates that are not multiples of each other, keep the swell
        // between 0.5 and 1.0 and stop it from repeating evenly.
        const float swell = 0.75f + 0.15f * swellA.Sine() + 0.1f * swellB.Sine();
        // The rumble fades in over 50 ms, so it swells up under the blast, and then decays with a
        // 1.1 s time constant.
        blast.Add(0, i, rumble.Low() * 2.2f * swell * std::exp(-t / 1.1f) * std::min(1.0f, t / 0.05f));
        swellA.Advance();
        swellB.Advance();
    }
    // The 0.4 s fade-out brings the long rumble tail to silence by the buffer's end.
    blast.FadeEdges(0, Frames(0.4));
    Normalise(blast, 0.7f);
    return blast;
}

} // namespace ContentGen
