#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Sound files made by the audio tests, and a reader for what OpenAL Soft's
// wave-file backend recorded.
namespace AudioFixtures {

// Interleaved 16-bit samples, the same signal on every channel.
std::vector<int16_t> Tone(double frequency, double seconds, int rate, int channels, double amplitude = 0.5);
std::vector<int16_t> Silence(double seconds, int rate, int channels);
// Deterministic white noise: it compresses poorly, so its audio outweighs the
// Vorbis headers in a file.
std::vector<int16_t> Noise(double seconds, int rate, int channels, double amplitude = 0.3);
std::vector<int16_t> Concat(std::vector<std::vector<int16_t>> parts);

// A complete Ogg Vorbis file of the samples.
std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate);

// RIFF pieces, little-endian. A chunk's declared size may differ from its body
// (to make broken files); by default it is the body's size.
std::vector<uint8_t> Chunk(const char* id, const std::vector<uint8_t>& body, int64_t declaredSize = -1);
std::vector<uint8_t> FormatBody(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits,
                                uint32_t extraBytes = 0);
std::vector<uint8_t> PcmBytes(const std::vector<int16_t>& samples);
// "RIFF" + size + "WAVE" + the chunks.
std::vector<uint8_t> RiffWave(const std::vector<std::vector<uint8_t>>& chunks);
// A plain 16-bit PCM WAVE file of the samples.
std::vector<uint8_t> PcmWave(const std::vector<int16_t>& samples, int channels, int rate);

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A fresh directory under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // With a trailing "/", ready to serve as a content path.
    const std::string& path() const { return dir; }

private:
    std::string dir;
};

// Makes OpenAL Soft mix into a 16-bit stereo 44.1 kHz WAVE file at `wavPath`
// (through a config file at `confPath`). Takes effect only if OpenAL has not
// opened a device yet in this process.
void UseWaveFileOutput(const std::string& wavPath, const std::string& confPath);
// Makes OpenAL Soft find no device. Same proviso.
void UseNoSoundDevice();

// What the wave-file backend recorded (WAVE_FORMAT_EXTENSIBLE, 16-bit).
struct Recording {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples; // interleaved

    size_t Frames() const { return channels ? samples.size() / channels : 0; }
    // Root mean square of one channel over [from, to) seconds, in full scale (0..1).
    double Rms(int channel, double from, double to) const;
    // Times (seconds) at which the channel's level, in windows of `window`
    // seconds, rises above `threshold` after having been below it.
    std::vector<double> Onsets(int channel, double threshold, double window = 0.01) const;
};
// An empty recording (channels 0) when the file cannot be read.
Recording ReadRecording(const std::string& path);

} // namespace AudioFixtures
