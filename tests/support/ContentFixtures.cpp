/*
 * Finds and reads the game's shipped content for tests. The name lists cover the pictures and the
 * Ogg sounds, and ContentDir chooses the directory they are read from. LoadPicture decodes an
 * image to RGBA with stb_image. SoundHeader and DecodeSound use vorbisfile to fill a Sound with
 * interleaved float samples. LowPassed and Onsets then turn a mono signal into estimated hit
 * times.
 */
#include "ContentFixtures.h"

#include <stb_image.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace ContentFixtures {

const std::vector<std::string>& PictureNames() {
    // Built once, on the first call, by a lambda that runs immediately. The numbered static frames
    // are appended in loops.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list = {"blank.png",        "logo.png",           "platform.png",   "ship.png",
                                         "roadStraight.png", "roadCorner.png",     "road3way.png",   "roadIntersection.png",
                                         "yellow.png",       "purple.png",         "green.png",      "red.png",
                                         "/base/base.png",   "/base/wheel.png",    "/base/turret.png"};
        for (int i = 270; i <= 277; ++i) list.push_back("/static/staticthree" + std::to_string(i) + ".png");
        for (int i = 0; i <= 4; ++i) list.push_back("static/staticone00" + std::to_string(i) + ".png");
        return list;
    }();
    return names;
}

const std::vector<std::string>& SoundNames() {
    static const std::vector<std::string> names = {"menu.ogg",        "onPad.ogg",   "bg.ogg",    "main.ogg",
                                                   "leftGun.ogg",     "leftThrust.ogg", "rightThrust.ogg", "rightGun.ogg",
                                                   "alarm.ogg",       "crash.ogg",   "exploSmall.ogg", "exploBig.ogg"};
    return names;
}

const std::vector<std::string>& GameTrackNames() {
    static const std::vector<std::string> names = {"bg.ogg",          "main.ogg",        "leftGun.ogg",
                                                   "leftThrust.ogg",  "rightThrust.ogg", "rightGun.ogg"};
    return names;
}

// A Content directory next to the working directory wins; otherwise the path compiled into the
// build is used.
std::string ContentDir() {
    if (std::filesystem::is_directory("../Content")) return "../Content/";
    return std::string(KRESTOVANI_CONTENT_DIR) + "/";
}

std::string ContentPath(const std::string& name) { return ContentDir() + name; }

// Weights red, green and blue by 0.299, 0.587 and 0.114 and scales the sum to 0..1. Alpha is
// ignored.
double Picture::Luma(int x, int y) const {
    const uint8_t* p = At(x, y);
    return (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
}

// Asking for four channels makes every source format come out as RGBA. A failed load returns a
// Picture with zero size.
Picture LoadPicture(const std::string& name) {
    Picture picture;
    int channels = 0;
    stbi_uc* pixels = stbi_load(ContentPath(name).c_str(), &picture.width, &picture.height, &channels, 4);
    if (!pixels) return {};
    picture.rgba.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 4);
    stbi_image_free(pixels);
    return picture;
}

// The largest absolute sample across all channels.
float Sound::Peak() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Each mono sample is the mean of that frame's channels.
std::vector<float> Sound::Mono() const {
    std::vector<float> mono(Frames(), 0.0f);
    for (size_t i = 0; i < mono.size(); ++i) {
        for (int c = 0; c < channels; ++c) mono[i] += At(i, c);
        mono[i] /= static_cast<float>(channels);
    }
    return mono;
}

namespace {

// declaredFrames is the total length reported by ov_pcm_total for the whole file, read without
// decoding anything.
Sound ReadHeader(OggVorbis_File& file) {
    Sound sound;
    const vorbis_info* info = ov_info(&file, -1);
    sound.channels = info->channels;
    sound.rate = static_cast<int>(info->rate);
    sound.declaredFrames = ov_pcm_total(&file, -1);
    return sound;
}

} // namespace

// Opens the file, reads the header and closes it. A file that cannot be opened gives a default
// Sound.
Sound SoundHeader(const std::string& name) {
    OggVorbis_File file;
    if (ov_fopen(ContentPath(name).c_str(), &file) != 0) return {};
    Sound sound = ReadHeader(file);
    ov_clear(&file);
    return sound;
}

// ov_read_float hands back per-channel arrays of up to 4096 frames, which are interleaved into
// samples. Zero (end of file) and negative (error) returns both stop the loop, so a damaged stream
// keeps what decoded before the break.
Sound DecodeSound(const std::string& name) {
    OggVorbis_File file;
    if (ov_fopen(ContentPath(name).c_str(), &file) != 0) return {};
    Sound sound = ReadHeader(file);
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames <= 0) break;
        for (long i = 0; i < frames; ++i)
            for (int c = 0; c < sound.channels; ++c) sound.samples.push_back(pcm[c][i]);
    }
    ov_clear(&file);
    return sound;
}

// Two one-pole stages in series, both starting at zero, each with k = 1 − exp(−2π·hertz/rate). At
// 44100 Hz and 100 Hz, k is about 0.0141.
std::vector<float> LowPassed(const std::vector<float>& mono, int rate, double hertz) {
    const double k = 1.0 - std::exp(-2.0 * 3.14159265358979 * hertz / rate);
    std::vector<float> out(mono.size());
    double first = 0.0, second = 0.0;
    for (size_t i = 0; i < mono.size(); ++i) {
        first += k * (mono[i] - first);
        second += k * (first - second);
        out[i] = static_cast<float>(second);
    }
    return out;
}

// A hop's energy is the mean squared difference between neighbouring samples, starting at index 1
// so that mono[i − 1] exists; differencing stresses sudden changes. A window counts as an onset
// when its energy exceeds both ratio × the mean of the previous history windows and floor. Its
// time is its first sample divided by rate.
std::vector<double> Onsets(const std::vector<float>& mono, int rate, double ratio, double floor, int hop, int history) {
    std::vector<double> energy;
    for (size_t start = 1; start + hop <= mono.size(); start += hop) {
        double sum = 0.0;
        for (size_t i = start; i < start + hop; ++i) {
            const double d = mono[i] - mono[i - 1];
            sum += d * d;
        }
        energy.push_back(sum / hop);
    }
    // One onset per hit: after a jump, further jumps within this time belong to the same hit.
    const size_t refractory = static_cast<size_t>(0.05 * rate / hop) + 1;
    std::vector<double> onsets;
    size_t quietUntil = 0;
    // Starting at history gives every window a full history to compare against. At 44100 Hz with a
    // hop of 512, the refractory span is 4 + 1 = 5 windows, about 58 ms.
    for (size_t w = history; w < energy.size(); ++w) {
        if (w < quietUntil) continue;
        double before = 0.0;
        for (size_t k = w - history; k < w; ++k) before += energy[k];
        before /= history;
        if (energy[w] > ratio * before && energy[w] > floor) {
            onsets.push_back(static_cast<double>(w * hop + 1) / rate);
            quietUntil = w + refractory;
        }
    }
    return onsets;
}

} // namespace ContentFixtures
