/*
 * Encodes a SoundBuffer to an Ogg Vorbis file with libvorbis and libogg. Write opens the file and
 * builds an Encoder that sets up the quality-based VBR state. It then writes the three header
 * packets and feeds the samples in blocks, draining finished packets into pages after each block
 * and once more after signalling the end. Any failed encoder set-up or page write returns false,
 * and the unique_ptr deleter closes the file on every path.
 */
#include "OggWriter.h"

#include "SoundBuffer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace ContentGen {

namespace {

// Frames handed to the analysis buffer per call; 2500 frames, for example, go in as 1024, 1024 and
// 452.
constexpr int FRAMES_PER_BLOCK = 1024;
// A fixed stream serial number: the same input always gives the same bytes.
constexpr int STREAM_SERIAL = 0x4b524553;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Writes the page header bytes, then the body; a short write of either gives false.
bool WritePage(std::FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, file) == static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, file) == static_cast<size_t>(page.body_len);
}

// Owns the libvorbis/libogg encoder state for one file.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set only when the whole set-up succeeded; the destructor and Write check it before touching
    // the other states.
    bool ready = false;

    Encoder(int channels, float quality) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, channels, SAMPLE_RATE, quality) != 0) return;
        vorbis_comment_init(&comment);
        vorbis_comment_add_tag(&comment, "ENCODER", "KRESTOVANI contentgen");
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, STREAM_SERIAL);
        ready = true;
    }
    ~Encoder() {
        if (ready) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
        }
        // vorbis_info_init has run in every case, so this clear is unconditional.
        vorbis_info_clear(&info);
    }
    // A copy would clear the same libvorbis state twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool WriteHeaders(std::FILE* file) {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream, &identification);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        ogg_page page;
        // The first audio packet must start on a fresh page.
        while (ogg_stream_flush(&stream, &page) != 0)
            if (!WritePage(file, page)) return false;
        return true;
    }

    bool DrainPackets(std::FILE* file) {
        // Each ready block is analysed and passed through the bitrate manager, and its packets go
        // into the Ogg stream; pageout yields only complete pages, so partial ones wait for more
        // data.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    if (!WritePage(file, page)) return false;
                    // The end-of-stream page is the last one, so nothing follows it.
                    if (ogg_page_eos(&page)) return true;
                }
            }
        }
        return true;
    }
};

} // namespace

bool OggWriter::Write(const SoundBuffer& sound, const std::string& path) const {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    Encoder encoder(sound.Channels(), quality);
    if (!encoder.ready || !encoder.WriteHeaders(file.get())) return false;

    const std::size_t frames = sound.Frames();
    for (std::size_t start = 0; start < frames; start += FRAMES_PER_BLOCK) {
        const int count = static_cast<int>(std::min<std::size_t>(FRAMES_PER_BLOCK, frames - start));
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, count);
        // libvorbis takes planar float buffers, one per channel, the same layout as the sound's
        // channels.
        for (int c = 0; c < sound.Channels(); ++c)
            std::copy_n(sound.Channel(c) + start, count, buffer[c]);
        vorbis_analysis_wrote(&encoder.dsp, count);
        if (!encoder.DrainPackets(file.get())) return false;
    }
    // End of stream: libvorbis now sets the final granule position to the sample count.
    vorbis_analysis_wrote(&encoder.dsp, 0);
    return encoder.DrainPackets(file.get());
}

} // namespace ContentGen
