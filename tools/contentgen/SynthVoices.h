#pragma once
#include "Envelope.h"
#include "Instrument.h"

namespace ContentGen {

// The pitched instruments of the music. Each owns only its settings; a note's
// whole sound is computed in Play from the Voice, so notes never share state.

// Bass: two slightly detuned saws and a sine sub through a plucked low-pass.
class BassSynth : public Instrument {
public:
    void Play(const Voice& voice, SoundBuffer& out) const override;
};

// Lead: a detuned saw pair spread left and right, with delayed vibrato and an
// opening filter on each note.
class LeadSynth : public Instrument {
public:
    void Play(const Voice& voice, SoundBuffer& out) const override;
};

// Pad: three detuned saws per note, slow attack, softly swept low-pass.
class PadSynth : public Instrument {
public:
    explicit PadSynth(Envelope envelope, float brightnessHz) : envelope(envelope), brightnessHz(brightnessHz) {}
    void Play(const Voice& voice, SoundBuffer& out) const override;

private:
    Envelope envelope;
    float brightnessHz;
};

// Plucked string (Karplus-Strong): a burst of noise in a tuned, damped delay loop.
class PluckSynth : public Instrument {
public:
    void Play(const Voice& voice, SoundBuffer& out) const override;
};

// Gun blip: a narrow pulse that chirps down onto its pitch, short and bright.
class BlipSynth : public Instrument {
public:
    void Play(const Voice& voice, SoundBuffer& out) const override;
};

// Gun zap: frequency modulation with a falling index and a laser-like pitch drop.
class ZapSynth : public Instrument {
public:
    void Play(const Voice& voice, SoundBuffer& out) const override;
};

// Bell: inharmonic two-operator FM with a long ring.
class BellSynth : public Instrument {
public:
    explicit BellSynth(float ringSeconds) : ringSeconds(ringSeconds) {}
    void Play(const Voice& voice, SoundBuffer& out) const override;

private:
    float ringSeconds;
};

} // namespace ContentGen
