#pragma once
#include "SoundBuffer.h"

namespace ContentGen {

// The game's one-shot sounds. All are mono: OpenAL positions (pans) only mono
// sources, and the game pans the pad tone per pad.
class SoundEffects {
public:
    // A short bell-like tone; the menu plays it at random pitch 0.5 .. 1.5.
    SoundBuffer PadTone() const;
    // One cycle of a two-tone klaxon; the game plays it five times in a row, so
    // it starts and ends in silence and repeats without a click.
    SoundBuffer Alarm() const;
    // The hull scraping a building: metallic resonances over gritty noise.
    SoundBuffer Scrape() const;
    // The ship's death: three copies start together, so it is levelled low.
    SoundBuffer SmallExplosion() const;
    // A base blowing up: a longer blast over a low rumble.
    SoundBuffer BigExplosion() const;

    static constexpr float SMALL_EXPLOSION_PEAK = 0.3f;
};

} // namespace ContentGen
