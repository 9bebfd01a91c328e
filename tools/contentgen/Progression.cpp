/*
 * Defines the eight chords and builds arpeggio tones from them; ChordOfBar wraps the bar index, so
 * the chords repeat.
 */
#include "Progression.h"

namespace ContentGen {

std::vector<int> Chord::TonesFrom(int lowest, int count) const {
    std::vector<int> tones;
    // Scans upwards a semitone at a time, keeping notes whose pitch class is in the chord until
    // count are found; a count of 0 returns none.
    for (int note = lowest; static_cast<int>(tones.size()) < count; ++note)
        for (int pitchClass : pitchClasses)
            if (note % 12 == pitchClass) tones.push_back(note);
    return tones;
}

Progression::Progression() {
    // Voicings move by the smallest steps from chord to chord.
    const Chord aMinor{33, {57, 60, 64, 69}, {9, 0, 4}};
    const Chord fMajor{29, {57, 60, 65, 69}, {5, 9, 0}};
    const Chord cMajor{36, {55, 60, 64, 67}, {0, 4, 7}};
    const Chord gMajor{31, {55, 59, 62, 67}, {7, 11, 2}};
    const Chord dMinor{38, {57, 62, 65, 69}, {2, 5, 9}};
    const Chord eMajor{40, {56, 59, 64, 68}, {4, 8, 11}};
    chords = {aMinor, fMajor, cMajor, gMajor, aMinor, fMajor, dMinor, eMajor};
}

} // namespace ContentGen
