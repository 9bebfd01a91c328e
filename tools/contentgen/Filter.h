#pragma once

namespace ContentGen {

// Topology-preserving state-variable filter: stable under fast cutoff sweeps,
// which the plucks, drums and explosions rely on.
class Filter {
public:
    // resonance: 0 = none, approaching 1 = self-oscillation.
    void Set(float cutoffHz, float resonance);
    // Takes another filter's cutoff and resonance without recomputing them.
    void CopyTuning(const Filter& other) {
        g = other.g;
        k = other.k;
        a1 = other.a1;
        a2 = other.a2;
        a3 = other.a3;
    }
    void Process(float input);

    float Low() const { return low; }
    float Band() const { return band; }
    float High() const { return high; }

private:
    float g = 0.0f, k = 2.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    float ic1 = 0.0f, ic2 = 0.0f;
    float low = 0.0f, band = 0.0f, high = 0.0f;
};

// First-order low-pass, used for gentle smoothing and damping in feedback loops.
class OnePole {
public:
    void Set(float cutoffHz);
    float Process(float input) { return state += coefficient * (input - state); }

private:
    float coefficient = 1.0f;
    float state = 0.0f;
};

} // namespace ContentGen
