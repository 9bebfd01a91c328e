/*
 * Builds sound data for audio tests and reads back what OpenAL Soft recorded. The signal makers
 * produce interleaved 16-bit samples. EncodeOgg turns them into an in-memory Ogg Vorbis file
 * through libvorbis and libogg, and PcmWave wraps them in RIFF pieces built by Chunk, FormatBody
 * and PcmBytes. WriteFile puts either kind of file on disk, and TempDir owns a directory for it.
 * UseWaveFileOutput and UseNoSoundDevice steer OpenAL Soft through environment variables.
 * ReadRecording then parses the wave backend's file into a Recording, whose Rms and Onsets measure
 * its level over time.
 */
#include "AudioFixtures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <vorbis/vorbisenc.h>

namespace AudioFixtures {

namespace {

// Writes the low 16 bits low byte first, so 0x1234 becomes 0x34 then 0x12. The uint8_t casts drop
// any higher bits.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Writes the low half first, so 0x12345678 becomes the bytes 78 56 34 12.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// The top byte is widened to uint32_t before the 24-bit shift, so a byte of 0x80 or more does not
// shift into the sign bit of an int.
uint32_t GetU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// libogg keeps a page's header and body in separate buffers; in the file the header comes first
// and the body follows it.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

// Each frame's value is amplitude × 32767 × sin(2π·f·i/rate), rounded and copied to every channel.
// The frame count is truncated, so 0.5 s at 44100 Hz gives 22050 frames.
std::vector<int16_t> Tone(double frequency, double seconds, int rate, int channels, double amplitude) {
    size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<int16_t> out;
    out.reserve(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        auto s = static_cast<int16_t>(std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * frequency * i / rate)));
        for (int c = 0; c < channels; ++c) out.push_back(s);
    }
    return out;
}

// Uses the same truncated frame count as Tone, times the channel count.
std::vector<int16_t> Silence(double seconds, int rate, int channels) {
    return std::vector<int16_t>(static_cast<size_t>(seconds * rate) * channels, 0);
}

std::vector<int16_t> Noise(double seconds, int rate, int channels, double amplitude) {
    size_t count = static_cast<size_t>(seconds * rate) * channels;
    std::vector<int16_t> out(count);
    // A fixed starting state, so every call with the same arguments returns the same samples.
    uint32_t state = 2463534242u;
    for (int16_t& s : out) {
        // This is an xorshift32 step. The state's top 16 bits, shifted down into -32768..32767,
        // are scaled by amplitude.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        s = static_cast<int16_t>(amplitude * (static_cast<int32_t>(state >> 16) - 32768));
    }
    return out;
}

// Joins the parts in the order given. They are taken by value, so a braced list of temporaries can
// be passed in.
std::vector<int16_t> Concat(std::vector<std::vector<int16_t>> parts) {
    std::vector<int16_t> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Returns an empty vector if libvorbis rejects this channel count and rate at VBR quality 0.6.
// Otherwise the three header packets are flushed onto their own pages before any audio goes in.
std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate) {
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.6f) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The stream needs a serial number; the file holds a single stream, so one fixed value serves.
    ogg_stream_init(&stream, 20240601);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

    // Encodes every block the analyser has ready and moves the finished packets into pages.
    // pageout returns only full pages, so leftover data waits for the final flush.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) AppendPage(out, page);
            }
        }
    };
    // The samples arrive interleaved, but libvorbis takes one float array per channel in -1..1,
    // hence the split and the division by 32768. Blocks are at most 1024 frames.
    const size_t frames = samples.size() / channels;
    const size_t step = 1024;
    for (size_t start = 0; start < frames; start += step) {
        size_t n = std::min(step, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(start + i) * channels + c] / 32768.0f;
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    // Writing zero frames marks the end of the stream, so the encoder hands out its last packets.
    // Those are drained and then flushed.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

    // Cleared in the reverse order of initialisation.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Layout is a four-character id, a 32-bit size, then the body. With the default size an odd body
// gets the RIFF pad byte: a 3-byte body gives 12 bytes with size 3. An explicit declaredSize is
// written exactly as given and adds no pad, so deliberately broken files stay as built.
std::vector<uint8_t> Chunk(const char* id, const std::vector<uint8_t>& body, int64_t declaredSize) {
    std::vector<uint8_t> out(id, id + 4);
    PutU32(out, static_cast<uint32_t>(declaredSize < 0 ? body.size() : declaredSize));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 && declaredSize < 0) out.push_back(0);
    return out;
}

// blockAlign is the bytes per frame, and the byte rate is rate × blockAlign. Stereo 16-bit at
// 44100 Hz gives 4 and 176400. extraBytes adds zeros after the 16 standard bytes.
std::vector<uint8_t> FormatBody(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits,
                                uint32_t extraBytes) {
    std::vector<uint8_t> out;
    uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    PutU16(out, formatTag);
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, bits);
    out.resize(out.size() + extraBytes, 0);
    return out;
}

// Each signed sample is written as its two's-complement bit pattern, little-endian.
std::vector<uint8_t> PcmBytes(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out;
    for (int16_t s : samples) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

// The RIFF size counts "WAVE" and all the chunks, but not its own 8-byte header.
std::vector<uint8_t> RiffWave(const std::vector<std::vector<uint8_t>>& chunks) {
    std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
    for (auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    PutU32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Format tag 1 is plain PCM.
std::vector<uint8_t> PcmWave(const std::vector<int16_t>& samples, int channels, int rate) {
    return RiffWave({Chunk("fmt ", FormatBody(1, static_cast<uint16_t>(channels), rate, 16)),
                     Chunk("data", PcmBytes(samples))});
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// mkdtemp fills in the XXXXXX in place, so the pattern is copied into a writable, NUL-terminated
// buffer. On failure dir stays empty and path() returns "".
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "krestovani-audio-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data())) dir = std::string(name.data()) + "/";
}

// The error_code overload keeps the destructor from throwing. If creation failed, nothing is
// removed.
TempDir::~TempDir() {
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
}

// The config selects the wave driver, 16-bit stereo output at 44100 Hz with dithering off, written
// to wavPath.
void UseWaveFileOutput(const std::string& wavPath, const std::string& confPath) {
    std::ofstream conf(confPath, std::ios::trunc);
    conf << "drivers = wave\n"
            "sample-type = int16\n"
            "channels = stereo\n"
            "frequency = 44100\n"
            "dither = false\n"
            "[wave]\n"
            "file = "
         << wavPath << "\n";
    // Closed before ALSOFT_CONF points at it, so the whole file is on disk when OpenAL reads it.
    // ALSOFT_DRIVERS names the same driver as well.
    conf.close();
    setenv("ALSOFT_CONF", confPath.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
}

// A backend name that no build of OpenAL Soft has.
void UseNoSoundDevice() { setenv("ALSOFT_DRIVERS", "no-such-backend", 1); }

// Both times are clamped at zero, the end is capped at the recording's length, and both are
// truncated to frame indices. At 44100 Hz, 0.1 to 0.2 s reads frames 4410 up to about 8820. An
// empty or inverted range gives 0.
double Recording::Rms(int channel, double from, double to) const {
    if (channels == 0) return 0.0;
    size_t begin = static_cast<size_t>(std::max(0.0, from) * rate);
    size_t end = std::min(Frames(), static_cast<size_t>(std::max(0.0, to) * rate));
    if (end <= begin) return 0.0;
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i) {
        double s = samples[i * channels + channel] / 32768.0;
        sum += s * s;
    }
    return std::sqrt(sum / static_cast<double>(end - begin));
}

// Walks whole windows from time zero and skips a trailing partial one. An onset is the start of a
// window above threshold that follows one that was not, so audio that is loud from the start gives
// 0.0 first.
std::vector<double> Recording::Onsets(int channel, double threshold, double window) const {
    std::vector<double> onsets;
    bool above = false;
    double duration = rate ? static_cast<double>(Frames()) / rate : 0.0;
    for (double t = 0.0; t + window <= duration; t += window) {
        bool now = Rms(channel, t, t + window) > threshold;
        if (now && !above) onsets.push_back(t);
        above = now;
    }
    return onsets;
}

// Checks the RIFF and WAVE tags, then walks the chunks. In the "fmt " body, channels sit at offset
// 2, the rate at 4 and the bits at 14. The first "data" chunk ends the walk. That chunk yields an
// empty Recording if no 16-bit format came before it, and so does a file with no data chunk.
Recording ReadRecording(const std::string& path) {
    Recording rec;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return rec;
    size_t pos = 12;
    int bits = 0;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* id = bytes.data() + pos;
        uint32_t size = GetU32(bytes.data() + pos + 4);
        size_t body = pos + 8;
        if (std::memcmp(id, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
            rec.channels = GetU16(bytes.data() + body + 2);
            rec.rate = static_cast<int>(GetU32(bytes.data() + body + 4));
            bits = GetU16(bytes.data() + body + 14);
        } else if (std::memcmp(id, "data", 4) == 0) {
            // A recording cut short may not have its size filled in yet.
            size_t end = size ? std::min(bytes.size(), body + size) : bytes.size();
            if (bits != 16 || rec.channels == 0) return Recording{};
            // A trailing odd byte is not read.
            for (size_t i = body; i + 1 < end; i += 2) rec.samples.push_back(static_cast<int16_t>(GetU16(&bytes[i])));
            return rec;
        }
        // A chunk with an odd-sized body is followed by a pad byte, so the next chunk starts one
        // byte further on.
        pos = body + size + (size & 1);
    }
    return Recording{};
}

} // namespace AudioFixtures
