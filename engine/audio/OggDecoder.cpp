#include "audio/OggDecoder.h"

namespace Vantor {

namespace {

// Little-endian, 16-bit, signed samples.
constexpr int kBigEndian = 0;
constexpr int kWordSize = 2;
constexpr int kSigned = 1;

} // namespace

OggDecoder::OggDecoder(AudioAsset* asset) : asset(asset) {
    sampleRate = 44100;
    bitsPerSample = 16;
    channels = 2;
    stream = std::make_unique<OggVorbis_File>();
    source = std::make_unique<AudioSource>(asset);
    if (ov_open_callbacks(source.get(), stream.get(), nullptr, 0, AudioSource::Callbacks()) != 0) {
        // vorbisfile has released its own state already.
        stream.reset();
        source.reset();
        return;
    }
    vorbis_info* info = ov_info(stream.get(), -1);
    // More than two channels has no OpenAL format here: treat it as unreadable
    // rather than play it as noise.
    if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
        CloseStream();
        return;
    }
    sampleRate = static_cast<int32_t>(info->rate);
    channels = info->channels;
    ogg_int64_t totalSamples = ov_pcm_total(stream.get(), -1);
    if (totalSamples > 0)
        lengthMs = static_cast<uint32_t>(static_cast<double>(totalSamples) * 1000.0 / sampleRate);
}

OggDecoder::~OggDecoder() { CloseStream(); }

void OggDecoder::CloseStream() {
    if (stream) ov_clear(stream.get());
    stream.reset();
    source.reset();
}

std::unique_ptr<AudioDecoder> OggDecoder::Create(AudioAsset* asset) { return std::make_unique<OggDecoder>(asset); }

uint32_t OggDecoder::ReadUntilFullOrEnd(uint32_t size, uint8_t* buffer) {
    uint32_t total = 0;
    int bitstream = 0;
    while (total < size) {
        long n = ov_read(stream.get(), reinterpret_cast<char*>(buffer + total), static_cast<int>(size - total),
                         kBigEndian, kWordSize, kSigned, &bitstream);
        if (n == OV_HOLE) continue; // a gap in the data: decoding goes on after it
        if (n <= 0) break;          // the end, or damage the stream cannot get past
        total += static_cast<uint32_t>(n);
    }
    return total;
}

uint32_t OggDecoder::ReadData(uint32_t size, uint8_t* buffer) {
    if (!stream) {
        finished = true;
        return 0;
    }
    if (seekMs != kNoSeek) {
        ov_pcm_seek(stream.get(), static_cast<ogg_int64_t>(seekMs / 1000.0 * sampleRate));
        seekMs = kNoSeek;
        finished = false;
    }
    uint32_t total = ReadUntilFullOrEnd(size, buffer);
    if (total == size) return total;
    // The end of the stream.
    if (loopsRemaining != 0) {
        ov_pcm_seek(stream.get(), 0);
        uint32_t again = ReadUntilFullOrEnd(size - total, buffer + total);
        // Nothing at all after a rewind: a stream without samples would
        // otherwise loop on silence for ever.
        if (again == 0) finished = true;
        total += again;
        if (loopsRemaining > 0) --loopsRemaining;
        return total;
    }
    finished = true;
    return total;
}

} // namespace Vantor
