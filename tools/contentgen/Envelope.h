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

// Walks an envelope frame by frame for a voice. The exact shape is computed
// every CONTROL_FRAMES frames and joined by straight lines in between: the
// same sound for a fraction of the cost.
class EnvelopeCursor {
public:
    static constexpr int CONTROL_FRAMES = 16;

    EnvelopeCursor(const Envelope& envelope, double gate) : envelope(envelope), gate(gate) {}
    float Next();

private:
    const Envelope& envelope;
    double gate;
    long frame = 0;
    float level = 0.0f;
    float step = 0.0f;
};

} // namespace ContentGen
