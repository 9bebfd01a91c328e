#pragma once
#include "Progression.h"
#include "Sequencer.h"
#include "SoundBuffer.h"

#include <vector>

namespace ContentGen {

// The title screen's loop: the game's chord progression once through at a
// relaxed 90 BPM (21 s), a soft pad, a ringing bell arpeggio, a round sub bass
// and a heartbeat kick; over its second half a slow bell tune. Streamed from
// disk and looped. (Eight bars keep the build quick: players spend seconds here.)
class MenuMusic {
public:
    static constexpr int BEATS_PER_MINUTE = 90;
    static constexpr int BEATS_PER_BAR = 4;
    static constexpr int BARS = 8;
    static constexpr float PEAK = 0.8f;

    MenuMusic();
    SoundBuffer Render() const;

private:
    std::vector<Note> PadNotes() const;
    std::vector<Note> ArpeggioNotes() const;
    std::vector<Note> TuneNotes() const;
    std::vector<Note> BassNotes() const;
    std::vector<Note> HeartbeatNotes() const;
    std::vector<Note> ShakerNotes() const;

    Sequencer sequencer;
    Progression progression;
};

} // namespace ContentGen
