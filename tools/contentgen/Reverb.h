#pragma once

namespace ContentGen {

class SoundBuffer;

// A small Schroeder-style room (parallel damped combs into series all-passes),
// per channel with slightly different lengths for width. It is linear and
// time-invariant, so folding a rendered loop wraps its tail exactly.
class Reverb {
public:
    Reverb(float roomSize, float damping, float wet) : roomSize(roomSize), damping(damping), wet(wet) {}
    void Process(SoundBuffer& sound) const;

private:
    float roomSize;
    float damping;
    float wet;
};

} // namespace ContentGen
