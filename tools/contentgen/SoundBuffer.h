#pragma once
#include <cstddef>
#include <vector>

namespace ContentGen {

constexpr int SAMPLE_RATE = 44100;

// Left and right gains for a position in the stereo field (-1 left .. 1 right),
// equal-power and normalised so that the centre keeps unit gain on each side.
struct Pan {
    float left = 1.0f;
    float right = 1.0f;
    static Pan At(float position);
};

// Planar float PCM, nominally within -1..1. Sounds are mixed, folded into loops
// and levelled here before the OggWriter quantises them.
class SoundBuffer {
public:
    SoundBuffer(int channels, std::size_t frames);

    int Channels() const { return static_cast<int>(samples.size()); }
    std::size_t Frames() const { return samples.empty() ? 0 : samples[0].size(); }
    float* Channel(int channel) { return samples[channel].data(); }
    const float* Channel(int channel) const { return samples[channel].data(); }

    // Adds one frame of a voice at the given pan. Frames beyond the end are
    // dropped, so voices need not clip their own tails.
    void AddPanned(std::size_t frame, float value, Pan pan) {
        if (frame >= Frames()) return;
        samples[0][frame] += value * pan.left;
        if (samples.size() > 1) samples[1][frame] += value * pan.right;
    }
    void Add(int channel, std::size_t frame, float value);
    void Mix(const SoundBuffer& other, float gain);
    void Scale(float gain);
    // Removes any constant offset (a gentle high-pass below about 5 Hz): offsets
    // waste headroom and thump when a part is switched on or off.
    void BlockDc();
    float Peak() const;

    // Wraps everything past loopFrames back onto the start, so that release tails
    // and echoes of the last bar ring on into the first bar of the next pass.
    SoundBuffer FoldedLoop(std::size_t loopFrames) const;

    // Short raised-cosine fades for one-shot sounds, so they neither start nor stop on a click.
    void FadeEdges(std::size_t fadeInFrames, std::size_t fadeOutFrames);

private:
    std::vector<std::vector<float>> samples;
};

} // namespace ContentGen
