#pragma once
#include "Instrument.h"

namespace ContentGen {

// The drum machine: every drum is built from a pitched sine sweep and/or
// filtered noise, the way analogue drum machines make them.

// Deep kick: a sine falling from a punchy click to a low boom.
class Kick : public Instrument {
public:
    Kick(float topHz, float bottomHz, float decaySeconds)
        : topHz(topHz), bottomHz(bottomHz), decaySeconds(decaySeconds) {}
    void Play(const Voice& voice, SoundBuffer& out) const override;

private:
    float topHz, bottomHz, decaySeconds;
};

// Snare: a short tuned body under a band of bright noise.
class Snare : public Instrument {
public:
    void Play(const Voice& voice, SoundBuffer& out) const override;
};

// Hi-hat and cymbal: six detuned square partials plus noise, high-passed. The
// gate length sets how long it rings (closed hat, open hat, crash).
class Cymbal : public Instrument {
public:
    explicit Cymbal(float highPassHz) : highPassHz(highPassHz) {}
    void Play(const Voice& voice, SoundBuffer& out) const override;

private:
    float highPassHz;
};

} // namespace ContentGen
