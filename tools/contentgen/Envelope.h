#pragma once

namespace ContentGen {

// Attack-decay-sustain-release amplitude shape, evaluated at a time since the
// note began for a note held `gate` seconds. Decay and release are exponential
// (times are to about -60 dB), as a real amplifier fades.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.2f;
    float sustain = 1.0f;
    float release = 0.05f;

    float Level(double time, double gate) const;
    // Seconds from note start until the voice is silent.
    double Length(double gate) const { return gate + release; }
};

} // namespace ContentGen
