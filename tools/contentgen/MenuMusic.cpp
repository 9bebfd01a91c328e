/*
 * Renders the title loop from the shared chord progression. Each part method turns the bars into a
 * list of Notes in beats, and Render plays them through instruments into separate buffers, adds
 * effects and mixes them. Every buffer is one loop plus a tail, so decays that run past the last
 * bar are wrapped onto the start by the final fold. The bass, kick and shaker are mixed in after
 * the reverb, so they stay dry. Each part passes its own seed, so the noise in every note repeats
 * exactly.
 */
#include "MenuMusic.h"

#include "DrumVoices.h"
#include "Reverb.h"
#include "StereoDelay.h"
#include "SynthVoices.h"

#include <array>

namespace ContentGen {

namespace {
// Room after the last bar for the pad release, the delay echoes and the reverb to die away before
// folding.
constexpr double TAIL_SECONDS = 6.0;
} // namespace

MenuMusic::MenuMusic() : sequencer(BEATS_PER_MINUTE, BEATS_PER_BAR, BARS) {}

std::vector<Note> MenuMusic::PadNotes() const {
    std::vector<Note> notes;
    for (int bar = 0; bar < BARS; ++bar)
        for (int pitch : progression.ChordOfBar(bar).voicing) notes.push_back({bar * 4.0, 3.8, double(pitch), 0.7f});
    return notes;
}

std::vector<Note> MenuMusic::ArpeggioNotes() const {
    constexpr std::array<int, 8> SHAPE = {0, 2, 1, 3, 2, 4, 3, 1};
    std::vector<Note> notes;
    for (int bar = 0; bar < BARS; ++bar) {
        // Six chord tones from A4 up; for Am (pitch classes 9, 0, 4) these are 69, 72, 76, 81, 84,
        // 88, and SHAPE then plays 69, 76, 72, 81, 76, 84, 81, 72.
        const std::vector<int> tones = progression.ChordOfBar(bar).TonesFrom(69, 6);
        for (int eighth = 0; eighth < 8; ++eighth) {
            const float velocity = eighth % 2 == 0 ? 0.55f : 0.35f;
            const float pan = eighth % 2 == 0 ? -0.4f : 0.4f;
            notes.push_back({bar * 4.0 + eighth * 0.5, 0.4, double(tones[SHAPE[eighth]]), velocity, pan});
        }
    }
    return notes;
}

std::vector<Note> MenuMusic::TuneNotes() const {
    // Two notes a bar over the last four bars (Am F Dm E), high and unhurried;
    // the closing G sharp leads back to the A of the arpeggio.
    constexpr int FIRST_BAR = BARS - 4;
    constexpr std::array<std::array<int, 2>, 4> TUNE = {{{76, 72}, {69, 72}, {77, 74}, {76, 80}}};
    std::vector<Note> notes;
    for (int bar = FIRST_BAR; bar < BARS; ++bar) {
        const auto& pair = TUNE[bar - FIRST_BAR];
        // Raised an octave; a pair whose two pitches match sounds only once.
        notes.push_back({bar * 4.0, 1.8, double(pair[0] + 12), 0.5f, 0.1f});
        if (pair[1] != pair[0]) notes.push_back({bar * 4.0 + 2.0, 1.8, double(pair[1] + 12), 0.42f, 0.1f});
    }
    return notes;
}

std::vector<Note> MenuMusic::BassNotes() const {
    std::vector<Note> notes;
    for (int bar = 0; bar < BARS; ++bar) {
        // Raised an octave, so the Am root 33 sounds as 45.
        const int root = progression.ChordOfBar(bar).bassRoot + 12;
        notes.push_back({bar * 4.0, 2.7, double(root), 0.35f});
        notes.push_back({bar * 4.0 + 3.0, 0.8, double(root), 0.25f});
    }
    return notes;
}

std::vector<Note> MenuMusic::HeartbeatNotes() const {
    std::vector<Note> notes;
    for (int bar = 0; bar < BARS; ++bar) {
        notes.push_back({bar * 4.0, 0.25, 0.0, 0.55f});
        notes.push_back({bar * 4.0 + 2.5, 0.25, 0.0, 0.3f});
    }
    return notes;
}

std::vector<Note> MenuMusic::ShakerNotes() const {
    std::vector<Note> notes;
    for (int bar = 0; bar < BARS; ++bar)
        for (int eighth = 0; eighth < 8; ++eighth)
            notes.push_back({bar * 4.0 + eighth * 0.5 + 0.25, 0.06 / sequencer.SecondsPerBeat(), 76.0,
                             eighth % 2 == 1 ? 0.22f : 0.12f, 0.35f});
    return notes;
}

SoundBuffer MenuMusic::Render() const {
    SoundBuffer pads = sequencer.MakeBuffer(2, TAIL_SECONDS);
    sequencer.Play(PadNotes(), PadSynth(Envelope{1.2f, 2.5f, 0.8f, 1.6f}, 1200.0f), 71, pads);

    SoundBuffer bells = sequencer.MakeBuffer(2, TAIL_SECONDS);
    sequencer.Play(ArpeggioNotes(), BellSynth(1.6f), 72, bells);
    sequencer.Play(TuneNotes(), BellSynth(3.0f), 73, bells);
    StereoDelay(sequencer.SecondsPerBeat() * 0.75, 0.4f, 0.35f, 3000.0f).Process(bells);

    SoundBuffer mix = sequencer.MakeBuffer(2, TAIL_SECONDS);
    mix.Mix(pads, 0.8f);
    mix.Mix(bells, 0.35f);
    Reverb(0.85f, 0.55f, 0.7f).Process(mix);

    SoundBuffer low = sequencer.MakeBuffer(2, TAIL_SECONDS);
    sequencer.Play(BassNotes(), BassSynth(), 74, low);
    sequencer.Play(HeartbeatNotes(), Kick(90.0f, 45.0f, 0.5f), 75, low);
    sequencer.Play(ShakerNotes(), Cymbal(8000.0f), 76, low);
    mix.Mix(low, 0.6f);

    mix.BlockDc();
    SoundBuffer loop = mix.FoldedLoop(sequencer.LoopFrames());
    // Normalises after the fold, so tail energy wrapped onto the start is included in the peak.
    loop.Scale(PEAK / loop.Peak());
    return loop;
}

} // namespace ContentGen
