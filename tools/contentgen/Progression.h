#pragma once
#include <array>
#include <vector>

namespace ContentGen {

// One chord of the song: the bass root and the pad voicing as MIDI notes, and
// its pitch classes for arpeggios.
struct Chord {
    int bassRoot;
    std::array<int, 4> voicing;
    std::array<int, 3> pitchClasses;

    // The chord's tones from `lowest` upwards, `count` of them.
    std::vector<int> TonesFrom(int lowest, int count) const;
};

// The one chord progression that every part follows, one chord per bar, in
// A minor: Am F C G | Am F Dm E (the E major turns back to Am at the loop).
class Progression {
public:
    Progression();
    const Chord& ChordOfBar(int bar) const { return chords[bar % chords.size()]; }
    int Length() const { return static_cast<int>(chords.size()); }

private:
    std::vector<Chord> chords;
};

} // namespace ContentGen
