#pragma once

namespace ContentGen {

class SoundBuffer;

// Ping-pong echo with a darkening feedback path, timed in beats by the caller.
class StereoDelay {
public:
    StereoDelay(double delaySeconds, float feedback, float wet, float toneHz)
        : delaySeconds(delaySeconds), feedback(feedback), wet(wet), toneHz(toneHz) {}
    void Process(SoundBuffer& sound) const;

private:
    double delaySeconds;
    float feedback;
    float wet;
    float toneHz;
};

} // namespace ContentGen
