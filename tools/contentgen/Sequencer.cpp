/*
 * Converts notes in beats into Voices in frames and seconds at a fixed tempo, and sizes the
 * buffers they are rendered into.
 */
#include "Sequencer.h"

#include "Instrument.h"

#include <cmath>

namespace ContentGen {

Sequencer::Sequencer(int beatsPerMinute, int beatsPerBar, int bars)
    : beatsPerMinute(beatsPerMinute), beatsPerBar(beatsPerBar), bars(bars) {}

std::size_t Sequencer::FrameOfBeat(double beat) const {
    // Rounded to the nearest frame; at 90 BPM beat 1 is 0.667 s, which is 29400 frames at 44.1
    // kHz.
    return static_cast<std::size_t>(std::llround(beat * SecondsPerBeat() * SAMPLE_RATE));
}

SoundBuffer Sequencer::MakeBuffer(int channels, double tailSeconds) const {
    return SoundBuffer(channels, LoopFrames() + static_cast<std::size_t>(tailSeconds * SAMPLE_RATE));
}

void Sequencer::Play(const std::vector<Note>& notes, const Instrument& instrument, std::uint32_t seed,
                     SoundBuffer& out) const {
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const Note& note = notes[i];
        Voice voice;
        voice.startFrame = FrameOfBeat(note.beat);
        // The gate is held in seconds, so a length in beats scales with the tempo.
        voice.gateSeconds = note.length * SecondsPerBeat();
        voice.hertz = MidiToHertz(note.pitch);
        voice.velocity = note.velocity;
        voice.pan = note.pan;
        // Unsigned arithmetic wraps modulo 2^32; the multipliers mix the part seed and the note
        // index into each note's seed.
        voice.seed = seed * 2654435761u + static_cast<std::uint32_t>(i) * 40503u + 1u;
        instrument.Play(voice, out);
    }
}

} // namespace ContentGen
