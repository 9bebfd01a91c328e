#pragma once
#include "SoundBuffer.h"

#include <cstdint>
#include <vector>

namespace ContentGen {

class Instrument;

// A note of a part, in musical time.
struct Note {
    double beat = 0.0;     // start, in beats from the start of the loop
    double length = 1.0;   // how long the key is held, in beats
    double pitch = 60.0;   // MIDI note number (60 = middle C); drums use it as their tuning
    float velocity = 1.0f; // 0..1
    float pan = 0.0f;      // -1 left .. 1 right
};

// Turns notes into sound at a fixed tempo and loop length. A loop is rendered
// once with room for tails, then folded (SoundBuffer::FoldedLoop), so its end
// runs seamlessly into its start.
class Sequencer {
public:
    Sequencer(int beatsPerMinute, int beatsPerBar, int bars);

    std::size_t FrameOfBeat(double beat) const;
    double SecondsPerBeat() const { return 60.0 / beatsPerMinute; }
    std::size_t LoopFrames() const { return FrameOfBeat(static_cast<double>(beatsPerBar) * bars); }
    int Bars() const { return bars; }
    int BeatsPerBar() const { return beatsPerBar; }

    // A buffer one loop plus `tailSeconds` long, for rendering before the fold.
    SoundBuffer MakeBuffer(int channels, double tailSeconds) const;
    // Plays every note on the instrument into `out`. Each note's noise seed is
    // derived from `seed` and its index.
    void Play(const std::vector<Note>& notes, const Instrument& instrument, std::uint32_t seed, SoundBuffer& out) const;

private:
    int beatsPerMinute;
    int beatsPerBar;
    int bars;
};

} // namespace ContentGen
