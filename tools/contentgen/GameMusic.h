#pragma once
#include "Progression.h"
#include "Sequencer.h"
#include "SoundBuffer.h"

#include <string>
#include <vector>

namespace ContentGen {

// A finished loop and the content file it goes to.
struct NamedSound {
    std::string fileName;
    SoundBuffer sound;
};

// The in-game music: six stereo loops of 16 bars at 120 BPM in A minor, started
// together and looped for ever. The game's clock pulses on quarters, eighths
// and sixteenths of "bg.ogg", and each pad un-mutes one part:
//   bg.ogg          drums and bass (always on)
//   main.ogg        lead melody (main engine, P3)
//   leftThrust.ogg  pad chords (P2)
//   rightThrust.ogg plucked off-beat chords with echo (P4)
//   leftGun.ogg     sixteenth-note blip arpeggio (P1)
//   rightGun.ogg    sixteenth-note zap riff (P5)
// The guns fire on sixteenths, so every sixteenth of a gun part holds a note
// and firing plays it.
class GameMusic {
public:
    static constexpr int BEATS_PER_MINUTE = 120;
    static constexpr int BEATS_PER_BAR = 4;
    static constexpr int BARS = 16;
    // The six parts summed stay this far under full scale, leaving room for
    // the encoder's small overshoots.
    static constexpr float SUM_PEAK = 0.86f;

    GameMusic();
    std::vector<NamedSound> Render() const;

private:
    std::vector<Note> KickNotes() const;
    std::vector<Note> SnareNotes() const;
    std::vector<Note> HatNotes() const;
    std::vector<Note> BassNotes() const;
    std::vector<Note> LeadNotes() const;
    std::vector<Note> PadNotes() const;
    std::vector<Note> StabNotes() const;
    std::vector<Note> BlipNotes() const;
    std::vector<Note> ZapNotes() const;

    SoundBuffer RenderBackground() const;
    SoundBuffer RenderLead() const;
    SoundBuffer RenderPad() const;
    SoundBuffer RenderStabs() const;
    SoundBuffer RenderBlips() const;
    SoundBuffer RenderZaps() const;

    // The finished loop of a rendered part: offset removed, tails folded onto the start.
    SoundBuffer LoopOf(SoundBuffer& rendered) const;
    // Ducks a part briefly on every beat, so it breathes with the kick drum.
    void PumpWithKick(SoundBuffer& sound, float depth) const;

    Sequencer sequencer;
    Progression progression;
};

} // namespace ContentGen
