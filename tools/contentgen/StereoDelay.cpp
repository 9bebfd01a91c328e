#include "StereoDelay.h"

#include "Filter.h"
#include "SoundBuffer.h"

#include <vector>

namespace ContentGen {

void StereoDelay::Process(SoundBuffer& sound) const {
    const std::size_t delay = static_cast<std::size_t>(delaySeconds * SAMPLE_RATE + 0.5);
    const std::size_t frames = sound.Frames();
    if (delay == 0 || delay >= frames) return;
    const int channels = sound.Channels();
    std::vector<float> input(frames, 0.0f);
    for (int c = 0; c < channels; ++c)
        for (std::size_t i = 0; i < frames; ++i) input[i] += sound.Channel(c)[i] / channels;

    // The first repeat sounds on the left, the next on the right and so on; each
    // pass through the feedback loses some treble, like a tape echo.
    std::vector<std::vector<float>> echo(channels, std::vector<float>(frames, 0.0f));
    std::vector<OnePole> tone(channels);
    for (auto& t : tone) t.Set(toneHz);
    const int last = channels - 1;
    for (std::size_t i = delay; i < frames; ++i) {
        echo[0][i] = tone[0].Process(input[i - delay] + echo[last][i - delay] * feedback);
        if (channels == 2) echo[1][i] = tone[1].Process(echo[0][i - delay] * feedback);
    }
    for (int c = 0; c < channels; ++c)
        for (std::size_t i = 0; i < frames; ++i) sound.Channel(c)[i] += echo[c][i] * wet;
}

} // namespace ContentGen
