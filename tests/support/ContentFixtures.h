#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The generated content folder as the content tests see it: the names the
// game asks for, and plain decoders (stb_image, vorbisfile) independent of
// the engine's own loaders.
namespace ContentFixtures {

// The pictures and sounds under the names the game requests them by (some
// with a leading "/", which the game appends to "../Content/").
const std::vector<std::string>& PictureNames();
const std::vector<std::string>& SoundNames();
// The six in-game music tracks, started together and looped.
const std::vector<std::string>& GameTrackNames();

// "../Content/" as the game sees it from <build>/bin, or the absolute
// build content folder when the tests run from elsewhere.
std::string ContentDir();
std::string ContentPath(const std::string& name);

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // straight alpha, top row first

    bool Loaded() const { return width > 0 && height > 0; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    int Alpha(int x, int y) const { return At(x, y)[3]; }
    // Brightness 0..1 of the colour (ignoring alpha).
    double Luma(int x, int y) const;
};
// Decoded with stb_image as four 8-bit channels; empty (not Loaded) on failure.
Picture LoadPicture(const std::string& name);

struct Sound {
    int channels = 0;
    int rate = 0;
    int64_t declaredFrames = -1; // the stream's own total (ov_pcm_total)
    std::vector<float> samples;  // interleaved, as decoded (may exceed 1 if the encoder overshot)

    bool Loaded() const { return channels > 0; }
    size_t Frames() const { return channels ? samples.size() / channels : 0; }
    float At(size_t frame, int channel) const { return samples[frame * channels + channel]; }
    double Seconds() const { return rate ? static_cast<double>(Frames()) / rate : 0.0; }
    float Peak() const;
    // The channels averaged.
    std::vector<float> Mono() const;
};
// Decoded to the end with vorbisfile; not Loaded on failure.
Sound DecodeSound(const std::string& name);
// Only the stream's format and declared length (samples empty): quick.
Sound SoundHeader(const std::string& name);

// The signal through two one-pole low-passes at `hertz` (for the kick drum's band).
std::vector<float> LowPassed(const std::vector<float>& mono, int rate, double hertz);

// Times (seconds) at which a signal's short-time energy jumps: windows of
// `hop` frames whose energy exceeds `ratio` times the mean of the previous
// `history` windows and `floor` in absolute terms (one onset per 50 ms at
// most). The signal is high-passed
// (first difference) first, so drum hits stand out over sustained bass.
std::vector<double> Onsets(const std::vector<float>& mono, int rate, double ratio, double floor, int hop = 128,
                           int history = 8);

} // namespace ContentFixtures
