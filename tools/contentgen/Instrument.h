#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace ContentGen {

class SoundBuffer;

// One note to sound: where it starts in the buffer, how long the key is held,
// its pitch and strength, and a seed for any noise it uses (fixed per note, so
// every render of the song is identical).
struct Voice {
    std::size_t startFrame = 0;
    double gateSeconds = 0.1;
    double hertz = 440.0;
    float velocity = 1.0f;
    float pan = 0.0f;
    std::uint32_t seed = 1;
};

inline double MidiToHertz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

// Something that can play a Voice into a buffer, adding to what is there.
class Instrument {
public:
    virtual ~Instrument() = default;
    virtual void Play(const Voice& voice, SoundBuffer& out) const = 0;
};

} // namespace ContentGen
