/*
 * Stores sound as one float vector per channel and provides the in-place operations the renderers
 * chain: adding voices, mixing buffers, gain, DC removal, peak measurement, folding a long render
 * into a loop and fading the edges.
 */
#include "SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ContentGen {

SoundBuffer::SoundBuffer(int channels, std::size_t frames)
    : samples(channels, std::vector<float>(frames, 0.0f)) {}

Pan Pan::At(float position) {
    // Constant-power law: position -1 gives angle 0 and gains (1.414, 0), and the centre gives
    // pi/4 and gains (1, 1).
    const float angle = (std::clamp(position, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
    return {std::cos(angle) * std::numbers::sqrt2_v<float>, std::sin(angle) * std::numbers::sqrt2_v<float>};
}

void SoundBuffer::Add(int channel, std::size_t frame, float value) {
    // Frames past the end are dropped, so voices whose decay runs beyond the buffer need no
    // clipping of their own; the channel index is not checked.
    if (frame < Frames()) samples[channel][frame] += value;
}

void SoundBuffer::Mix(const SoundBuffer& other, float gain) {
    const std::size_t frames = std::min(Frames(), other.Frames());
    for (int c = 0; c < Channels(); ++c) {
        // A source with fewer channels reuses its last one, so a mono source feeds both sides.
        const float* source = other.Channel(std::min(c, other.Channels() - 1));
        for (std::size_t i = 0; i < frames; ++i) samples[c][i] += source[i] * gain;
    }
}

void SoundBuffer::Scale(float gain) {
    for (auto& channel : samples)
        for (float& s : channel) s *= gain;
}

void SoundBuffer::BlockDc() {
    constexpr float POLE = 0.9993f;
    for (auto& channel : samples) {
        float previousIn = 0.0f, previousOut = 0.0f;
        for (float& s : channel) {
            // A one-pole high-pass with its state reset per channel; a constant input decays
            // towards zero.
            const float out = s - previousIn + POLE * previousOut;
            previousIn = s;
            previousOut = out;
            s = out;
        }
    }
}

float SoundBuffer::Peak() const {
    float peak = 0.0f;
    for (const auto& channel : samples)
        for (float s : channel) peak = std::max(peak, std::fabs(s));
    return peak;
}

SoundBuffer SoundBuffer::FoldedLoop(std::size_t loopFrames) const {
    SoundBuffer loop(Channels(), loopFrames);
    for (int c = 0; c < Channels(); ++c)
        for (std::size_t i = 0; i < Frames(); ++i) loop.samples[c][i % loopFrames] += samples[c][i];
    return loop;
}

void SoundBuffer::FadeEdges(std::size_t fadeInFrames, std::size_t fadeOutFrames) {
    const std::size_t frames = Frames();
    for (auto& channel : samples) {
        for (std::size_t i = 0; i < std::min(fadeInFrames, frames); ++i)
            channel[i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / fadeInFrames);
        for (std::size_t i = 0; i < std::min(fadeOutFrames, frames); ++i)
            channel[frames - 1 - i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * i / fadeOutFrames);
    }
}

} // namespace ContentGen
