#pragma once

namespace ContentGen {

// A phase accumulator with band-limited waveforms (polyBLEP edges), so bright
// saws and squares stay free of aliasing whistles in the high notes.
class Oscillator {
public:
    explicit Oscillator(double phase = 0.0) : phase(phase) {}

    void SetFrequency(double hertz);
    void Advance();

    float Sine() const;
    float Saw() const;
    float Square(float pulseWidth = 0.5f) const;

private:
    float Blep(double t) const;

    double phase;
    double increment = 0.0;
};

} // namespace ContentGen
