/*
 * Builds the note list of each part, renders each part through the sequencer and its effects, and
 * turns every render into a seamless loop. Note lists come from fixed patterns, the melody table
 * and the chord progression. Any variation is drawn from fixed-seed noise, so the output repeats
 * exactly. Render starts all six part renders at once, then waits for each in order, applies its
 * relative gain and adds it to a sum. It then scales every track by one shared factor, so that all
 * six together peak at SUM_PEAK. Each buffer gets TAIL_SECONDS of extra room, which LoopOf folds
 * back onto the start.
 */
#include "GameMusic.h"

#include "DrumVoices.h"
#include "Noise.h"
#include "Reverb.h"
#include "StereoDelay.h"
#include "SynthVoices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>

namespace ContentGen {

namespace {

constexpr double SIXTEENTH = 0.25; // in beats
constexpr int STEPS_PER_BAR = 16;
// Long enough for the longest echo or reverb tail to die away before the fold.
constexpr double TAIL_SECONDS = 4.0;

// A melody note within a bar: start and length in beats, MIDI pitch.
struct MelodyNote {
    // Bars count from 0 to 15; beat is the position within the bar, from 0 to below 4.
    int bar;
    double beat;
    double length;
    int pitch;
};

// The main engine's tune: two eight-bar phrases over the progression, the
// second answering the first and climbing higher before it turns home.
constexpr MelodyNote MELODY[] = {
    {0, 0, 1.5, 76}, {0, 1.5, 0.5, 74}, {0, 2, 1, 72}, {0, 3, 1, 69},
    {1, 0, 1, 77}, {1, 1, 0.5, 76}, {1, 1.5, 0.5, 74}, {1, 2, 2, 72},
    {2, 0, 1.5, 76}, {2, 1.5, 0.5, 79}, {2, 2, 1, 76}, {2, 3, 0.5, 74}, {2, 3.5, 0.5, 72},
    {3, 0, 3, 74}, {3, 3, 0.5, 71}, {3, 3.5, 0.5, 74},
    {4, 0, 1.5, 81}, {4, 1.5, 0.5, 79}, {4, 2, 1, 76}, {4, 3, 1, 72},
    {5, 0, 1, 77}, {5, 1, 1, 81}, {5, 2, 1.5, 79}, {5, 3.5, 0.5, 77},
    {6, 0, 1.5, 77}, {6, 1.5, 0.5, 76}, {6, 2, 1, 74}, {6, 3, 1, 77},
    {7, 0, 2, 76}, {7, 2, 1, 80}, {7, 3, 1, 83},
    {8, 0, 0.5, 81}, {8, 0.5, 0.5, 79}, {8, 1, 0.5, 76}, {8, 1.5, 1, 72}, {8, 2.5, 0.5, 74}, {8, 3, 1, 76},
    {9, 0, 1.5, 77}, {9, 1.5, 0.5, 76}, {9, 2, 0.5, 74}, {9, 2.5, 1.5, 72},
    {10, 0, 1, 79}, {10, 1, 0.5, 76}, {10, 1.5, 0.5, 79}, {10, 2, 1, 84}, {10, 3, 1, 79},
    {11, 0, 1.5, 83}, {11, 1.5, 0.5, 81}, {11, 2, 2, 79},
    {12, 0, 1, 76}, {12, 1, 0.5, 77}, {12, 1.5, 0.5, 76}, {12, 2, 1, 72}, {12, 3, 0.5, 71}, {12, 3.5, 0.5, 72},
    {13, 0, 2, 69}, {13, 2, 0.5, 72}, {13, 2.5, 0.5, 77}, {13, 3, 1, 76},
    {14, 0, 1, 74}, {14, 1, 1, 77}, {14, 2, 1, 81}, {14, 3, 0.5, 79}, {14, 3.5, 0.5, 77},
    {15, 0, 1.5, 76}, {15, 1.5, 0.5, 74}, {15, 2, 1, 71}, {15, 3, 1, 68},
};

// Beat position of a sixteenth step, with 4 beats per bar: bar 2, step 12 gives 8 + 3 = 11.
double StepBeat(int bar, int step) { return bar * 4.0 + step * SIXTEENTH; }

} // namespace

GameMusic::GameMusic() : sequencer(BEATS_PER_MINUTE, BEATS_PER_BAR, BARS) {}

std::vector<Note> GameMusic::KickNotes() const {
    // Four on the floor: a kick on every beat.
    std::vector<Note> notes;
    // The downbeat kick is a little stronger (1.0 against 0.92). Pitch is 0 because the kick's
    // tuning comes from its constructor.
    for (int bar = 0; bar < BARS; ++bar)
        for (int beat = 0; beat < BEATS_PER_BAR; ++beat)
            notes.push_back({bar * 4.0 + beat, 0.25, 0.0, beat == 0 ? 1.0f : 0.92f});
    return notes;
}

std::vector<Note> GameMusic::SnareNotes() const {
    std::vector<Note> notes;
    for (int bar = 0; bar < BARS; ++bar) {
        // Backbeat on steps 4 and 12, that is beats 2 and 4, with the second hit slightly harder.
        notes.push_back({StepBeat(bar, 4), 0.25, 0.0, 0.9f, 0.05f});
        notes.push_back({StepBeat(bar, 12), 0.25, 0.0, 0.95f, 0.05f});
        // Bars 7 and 15 close each eight-bar phrase. They get the roll instead of the ghost note,
        // so step 15 is never played twice.
        const bool rollBar = bar % 8 == 7;
        if (bar % 2 == 1 && !rollBar) notes.push_back({StepBeat(bar, 15), 0.25, 0.0, 0.3f, 0.05f}); // ghost note
        if (rollBar) {
            // A little roll leads each phrase back round.
            notes.push_back({StepBeat(bar, 13), 0.25, 0.0, 0.45f, 0.05f});
            notes.push_back({StepBeat(bar, 14), 0.25, 0.0, 0.6f, 0.05f});
            notes.push_back({StepBeat(bar, 15), 0.25, 0.0, 0.75f, 0.05f});
        }
    }
    return notes;
}

std::vector<Note> GameMusic::HatNotes() const {
    // Pitch carries the metal's tuning; length how long it rings.
    constexpr double HAT_TUNING = 70.0; // ~466 Hz base of the metallic partials
    // Drawn once per hit in step order, so every render gets the same variation.
    Noise touch(0x4A7); // small, fixed variations in strength, as a drummer's hand
    std::vector<Note> notes;
    for (int bar = 0; bar < BARS; ++bar) {
        // The crash length of 1.4 s becomes 2.8 beats at 120 BPM, tuned 5 below the hats.
        if (bar % 8 == 0) // a crash cymbal opens each phrase
            notes.push_back({StepBeat(bar, 0), 1.4 / sequencer.SecondsPerBeat(), HAT_TUNING - 5, 0.55f, -0.15f});
        for (int step = 0; step < STEPS_PER_BAR; ++step) {
            const bool openHat = step == 14 && bar % 2 == 1;
            // Step 2 of each beat (the off-beat eighth) is loudest at 0.75, other eighths are 0.4
            // and sixteenths 0.22. The open hat on step 14 of odd bars is set to 0.6 instead.
            float velocity = step % 4 == 2 ? 0.75f : (step % 2 == 0 ? 0.4f : 0.22f);
            if (openHat) velocity = 0.6f;
            velocity *= touch.Range(0.85f, 1.0f);
            // Ring time in seconds, divided by seconds per beat below to give the note length in
            // beats.
            const double ring = openHat ? 0.35 : 0.08;
            notes.push_back({StepBeat(bar, step), ring / sequencer.SecondsPerBeat(), HAT_TUNING, velocity, 0.3f});
        }
    }
    return notes;
}

std::vector<Note> GameMusic::BassNotes() const {
    // Octave-bouncing eighths with a push on the last sixteenth: the groove.
    struct Step {
        int step;
        int length;
        int interval;
        float velocity;
    };
    // Each entry holds the sixteenth step, the length in sixteenths, semitones above the bar's
    // bass root (12 is the octave, 7 the fifth) and the velocity.
    constexpr std::array<Step, 10> PATTERN = {{{0, 2, 0, 1.0f},
                                               {2, 1, 12, 0.7f},
                                               {4, 2, 0, 0.9f},
                                               {6, 1, 12, 0.7f},
                                               {7, 1, 0, 0.55f},
                                               {8, 2, 0, 0.95f},
                                               {10, 1, 12, 0.7f},
                                               {12, 2, 0, 0.9f},
                                               {14, 1, 12, 0.7f},
                                               {15, 1, 7, 0.6f}}};
    std::vector<Note> notes;
    for (int bar = 0; bar < BARS; ++bar) {
        const int root = progression.ChordOfBar(bar).bassRoot;
        // Notes hold 85% of their nominal length: a two-sixteenth note lasts 0.425 beats.
        for (const Step& s : PATTERN)
            notes.push_back({StepBeat(bar, s.step), s.length * SIXTEENTH * 0.85, double(root + s.interval), s.velocity});
    }
    return notes;
}

std::vector<Note> GameMusic::LeadNotes() const {
    std::vector<Note> notes;
    for (const MelodyNote& m : MELODY) {
        // Slightly detached phrasing: long notes sing, short ones articulate.
        const double held = m.length > 0.5 ? m.length - 0.1 : m.length * 0.8;
        // Only notes that start on a whole beat are accented. All beats in the table are multiples
        // of 0.5, so fmod is exact here.
        const float accent = std::fmod(m.beat, 1.0) == 0.0 ? 1.0f : 0.85f;
        notes.push_back({m.bar * 4.0 + m.beat, held, double(m.pitch), accent});
    }
    return notes;
}

std::vector<Note> GameMusic::PadNotes() const {
    std::vector<Note> notes;
    // Every voicing note of the bar's chord starts on the downbeat and holds 3.9 of the 4 beats.
    for (int bar = 0; bar < BARS; ++bar)
        for (int pitch : progression.ChordOfBar(bar).voicing) notes.push_back({bar * 4.0, 3.9, double(pitch), 0.8f});
    return notes;
}

std::vector<Note> GameMusic::StabNotes() const {
    // Strummed off-beat chords; the echo fills in the sixteenths between them.
    struct Stab {
        int step;
        int length;
        float velocity;
    };
    // Each entry holds the sixteenth step, the length in sixteenths and the velocity.
    constexpr std::array<Stab, 5> RHYTHM = {{{2, 1, 0.9f}, {6, 1, 0.85f}, {9, 1, 0.6f}, {10, 2, 0.9f}, {14, 1, 0.85f}}};
    // Each string starts 0.012 beats after the previous one, which is 6 ms at 120 BPM.
    constexpr double STRUM = 0.012; // beats between strings
    constexpr std::array<float, 3> STRING_PAN = {0.0f, 0.3f, 0.6f};
    std::vector<Note> notes;
    for (int bar = 0; bar < BARS; ++bar) {
        const auto& voicing = progression.ChordOfBar(bar).voicing;
        // The strings use voicing entries 1 to 3, raised an octave, and each is 10% softer than
        // the one before. Entry 0 is skipped, so a voicing needs at least four notes.
        for (const Stab& s : RHYTHM)
            for (int string = 0; string < 3; ++string)
                notes.push_back({StepBeat(bar, s.step) + STRUM * string, s.length * SIXTEENTH * 0.9,
                                 double(voicing[string + 1] + 12), s.velocity * (1.0f - 0.1f * string),
                                 STRING_PAN[string]});
    }
    return notes;
}

std::vector<Note> GameMusic::BlipNotes() const {
    // Up-and-down arpeggio over the chord tones, one per sixteenth.
    constexpr std::array<int, 16> SHAPE = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 5, 4, 3, 2};
    // Drawn once per sixteenth in order, giving a fixed 0.9 to 1.0 spread on top of the accent.
    Noise touch(0xB11);
    std::vector<Note> notes;
    for (int bar = 0; bar < BARS; ++bar) {
        // SHAPE peaks at index 5, so with the lift the highest tone read is index 6.
        const int lift = bar >= 8 ? 1 : 0; // the second phrase sits a chord tone higher
        const std::vector<int> tones = progression.ChordOfBar(bar).TonesFrom(72, 8);
        for (int step = 0; step < STEPS_PER_BAR; ++step) {
            const float accent = step % 4 == 0 ? 1.0f : (step % 2 == 0 ? 0.75f : 0.6f);
            const float velocity = accent * touch.Range(0.9f, 1.0f);
            notes.push_back({StepBeat(bar, step), SIXTEENTH * 0.6, double(tones[SHAPE[step] + lift]), velocity, -0.45f});
        }
    }
    return notes;
}

std::vector<Note> GameMusic::ZapNotes() const {
    // A low riff with 3+3+4+2+4 accents against the straight arpeggio.
    constexpr std::array<int, 16> SHAPE = {0, 0, 2, 1, 0, 3, 0, 2, 0, 0, 2, 1, 4, 3, 2, 1};
    // Accents on steps 0, 3, 6, 10 and 12 split the bar into 3, 3, 4, 2 and 4 sixteenths. SHAPE
    // reads tone indices up to 4.
    constexpr std::array<bool, 16> ACCENT = {true, false, false, true,  false, false, true,  false,
                                            false, false, true,  false, true,  false, false, false};
    std::vector<Note> notes;
    for (int bar = 0; bar < BARS; ++bar) {
        const std::vector<int> tones = progression.ChordOfBar(bar).TonesFrom(52, 6);
        for (int step = 0; step < STEPS_PER_BAR; ++step)
            notes.push_back({StepBeat(bar, step), SIXTEENTH * 0.6, double(tones[SHAPE[step]]),
                             ACCENT[step] ? 1.0f : 0.55f, 0.45f});
    }
    return notes;
}

SoundBuffer GameMusic::LoopOf(SoundBuffer& rendered) const {
    // The offset is removed before folding, so the wrapped tail adds no step onto the loop start.
    rendered.BlockDc();
    return rendered.FoldedLoop(sequencer.LoopFrames());
}

void GameMusic::PumpWithKick(SoundBuffer& sound, float depth) const {
    const double framesPerBeat = sequencer.SecondsPerBeat() * SAMPLE_RATE;
    for (std::size_t i = 0; i < sound.Frames(); ++i) {
        // Time since the last beat, taking frame 0 as a beat.
        const double sinceBeat = std::fmod(static_cast<double>(i), framesPerBeat) / SAMPLE_RATE;
        // Gain ramps down to 1 − depth over 6 ms, then recovers with a 110 ms time constant. With
        // depth 0.35, 100 ms after the beat the gain is 1 − 0.35 × e^(−0.094/0.11) ≈ 0.85.
        const double duck = sinceBeat < 0.006 ? sinceBeat / 0.006 : std::exp(-(sinceBeat - 0.006) / 0.11);
        const float gain = 1.0f - depth * static_cast<float>(duck);
        // Every channel gets the same gain, so the stereo image is kept.
        for (int c = 0; c < sound.Channels(); ++c) sound.Channel(c)[i] *= gain;
    }
}

SoundBuffer GameMusic::RenderBackground() const {
    // The snare renders into its own buffer so that only it passes through the reverb before
    // joining the drums.
    SoundBuffer drums = sequencer.MakeBuffer(2, TAIL_SECONDS);
    sequencer.Play(KickNotes(), Kick(160.0f, 55.0f, 0.42f), 11, drums); // tuned to A
    SoundBuffer snare = sequencer.MakeBuffer(2, TAIL_SECONDS);
    sequencer.Play(SnareNotes(), Snare(), 12, snare);
    Reverb(0.45f, 0.4f, 0.5f).Process(snare);
    drums.Mix(snare, 0.9f);
    SoundBuffer hats = sequencer.MakeBuffer(2, TAIL_SECONDS);
    sequencer.Play(HatNotes(), Cymbal(6500.0f), 13, hats);
    drums.Mix(hats, 1.0f);

    SoundBuffer bass = sequencer.MakeBuffer(2, TAIL_SECONDS);
    sequencer.Play(BassNotes(), BassSynth(), 14, bass);
    // The bass is ducked before it is mixed, so the pumping never touches the drums themselves.
    PumpWithKick(bass, 0.35f);
    drums.Mix(bass, 0.65f);
    return LoopOf(drums);
}

SoundBuffer GameMusic::RenderLead() const {
    SoundBuffer lead = sequencer.MakeBuffer(2, TAIL_SECONDS);
    // The echo that follows is 0.75 beats, 0.375 s at 120 BPM.
    sequencer.Play(LeadNotes(), LeadSynth(), 21, lead);
    // Dotted-eighth echo: the classic way to make one line sound like two.
    StereoDelay(sequencer.SecondsPerBeat() * 0.75, 0.38f, 0.32f, 3500.0f).Process(lead);
    Reverb(0.6f, 0.5f, 0.35f).Process(lead);
    return LoopOf(lead);
}

SoundBuffer GameMusic::RenderPad() const {
    SoundBuffer pad = sequencer.MakeBuffer(2, TAIL_SECONDS);
    // The envelope is attack 0.35 s, decay 1.5 s, sustain 0.85 and release 0.9 s. The 0.9 s
    // release runs past each chord's 3.9 beats, so neighbouring chords overlap.
    sequencer.Play(PadNotes(), PadSynth(Envelope{0.35f, 1.5f, 0.85f, 0.9f}, 1900.0f), 31, pad);
    Reverb(0.75f, 0.45f, 0.6f).Process(pad);
    // Pumping after the reverb ducks the reverb tail too.
    PumpWithKick(pad, 0.55f);
    return LoopOf(pad);
}

SoundBuffer GameMusic::RenderStabs() const {
    SoundBuffer stabs = sequencer.MakeBuffer(2, TAIL_SECONDS);
    sequencer.Play(StabNotes(), PluckSynth(), 41, stabs);
    StereoDelay(sequencer.SecondsPerBeat() * 0.75, 0.42f, 0.45f, 2800.0f).Process(stabs);
    Reverb(0.5f, 0.5f, 0.25f).Process(stabs);
    return LoopOf(stabs);
}

SoundBuffer GameMusic::RenderBlips() const {
    SoundBuffer blips = sequencer.MakeBuffer(2, TAIL_SECONDS);
    sequencer.Play(BlipNotes(), BlipSynth(), 51, blips);
    Reverb(0.5f, 0.3f, 0.3f).Process(blips);
    return LoopOf(blips);
}

SoundBuffer GameMusic::RenderZaps() const {
    SoundBuffer zaps = sequencer.MakeBuffer(2, TAIL_SECONDS);
    sequencer.Play(ZapNotes(), ZapSynth(), 61, zaps);
    Reverb(0.45f, 0.4f, 0.25f).Process(zaps);
    return LoopOf(zaps);
}

std::vector<NamedSound> GameMusic::Render() const {
    // Relative levels of the parts before the common levelling below.
    struct Part {
        const char* fileName;
        SoundBuffer (GameMusic::*render)() const;
        float gain;
    };
    // Set by measuring each part's loudness (RMS): drums and bass lead, the tune
    // about 3 dB under them, the other parts 5 to 6 dB under.
    const std::array<Part, 6> parts = {{{"bg.ogg", &GameMusic::RenderBackground, 1.0f},
                                        {"main.ogg", &GameMusic::RenderLead, 0.96f},
                                        {"leftThrust.ogg", &GameMusic::RenderPad, 0.31f},
                                        {"rightThrust.ogg", &GameMusic::RenderStabs, 1.9f},
                                        {"leftGun.ogg", &GameMusic::RenderBlips, 1.2f},
                                        {"rightGun.ogg", &GameMusic::RenderZaps, 0.66f}}};
    std::vector<std::future<SoundBuffer>> pending;
    // Each render is a const member started on its own thread. The get() calls below wait for them
    // in part order.
    for (const Part& part : parts) pending.push_back(std::async(std::launch::async, part.render, this));

    std::vector<NamedSound> tracks;
    // One loop long, matching every part after LoopOf.
    SoundBuffer sum(2, sequencer.LoopFrames());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SoundBuffer sound = pending[i].get();
        // Relative gain goes on before summing, so the sum's peak reflects the final balance.
        sound.Scale(parts[i].gain);
        sum.Mix(sound, 1.0f);
        tracks.push_back({parts[i].fileName, std::move(sound)});
    }
    // All six may sound at once, and OpenAL simply adds them: level them
    // together so that even the full band stays under full scale.
    const float gain = SUM_PEAK / sum.Peak();
    // The shared factor keeps the parts' balance while bringing the full mix's peak to SUM_PEAK. A
    // summed peak of 1.72 halves every track.
    for (NamedSound& track : tracks) track.sound.Scale(gain);
    return tracks;
}

} // namespace ContentGen
