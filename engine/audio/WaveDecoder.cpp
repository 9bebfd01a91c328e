/*
 * Parses a RIFF WAVE header from an AudioSource in a fixed order, then hands out the data chunk's
 * raw bytes as PCM. The constructor runs ParseHeader. On failure it drops the source and `error`
 * keeps the reason, which Create checks so that it can return null. After a successful parse,
 * dataStart, dataSize and dataRemaining bound every ReadData, so only the data chunk's bytes are
 * ever returned.
 */
#include "audio/WaveDecoder.h"

#include <algorithm>
#include <cstring>

namespace Vantor {

namespace {

bool ReadExact(AudioSource& source, void* destination, size_t size) {
    return source.Read(destination, 1, size) == size;
}

bool ReadId(AudioSource& source, const char* id) {
    char bytes[4];
    return ReadExact(source, bytes, 4) && std::memcmp(bytes, id, 4) == 0;
}

bool ReadU32(AudioSource& source, uint32_t& value) {
    uint8_t b[4];
    if (!ReadExact(source, b, 4)) return false;
    // Little-endian assembly; the top byte is widened to uint32_t first, because shifting a
    // promoted int left by 24 could reach its sign bit.
    value = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

uint16_t U16(const uint8_t* b) { return static_cast<uint16_t>(b[0] | (b[1] << 8)); }

uint32_t U32(const uint8_t* b) { return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24); }

} // namespace

WaveDecoder::WaveDecoder(AudioAsset* asset) : asset(asset) {
    // The source must exist before ParseHeader runs, since the header is read through it.
    source = std::make_unique<AudioSource>(asset);
    if (!ParseHeader()) {
        // Without a source, ReadData reports the end at its first call.
        source.reset();
        return;
    }
    sampleRate = static_cast<int32_t>(format.sampleRate);
    bitsPerSample = format.bitsPerSample;
    channels = format.channels;
    loopsRemaining = 0;
    lengthMs = 0;
    seekMs = kNoSeek;
    finished = false;
}

std::unique_ptr<AudioDecoder> WaveDecoder::Create(AudioAsset* asset) {
    auto decoder = std::make_unique<WaveDecoder>(asset);
    if (!decoder->IsValid()) return nullptr;
    return decoder;
}

// Returns false so that each check in ParseHeader can record its reason and fail in one statement.
bool WaveDecoder::Reject(const char* reason) {
    error = reason;
    return false;
}

bool WaveDecoder::ParseHeader() {
    AudioSource& in = *source;
    uint32_t riffSize = 0;
    if (!ReadId(in, "RIFF") || !ReadU32(in, riffSize)) return Reject(" is not a RIFF file.");
    if (!ReadId(in, "WAVE")) return Reject(" is not a valid WAVE form-type.");
    uint32_t fmtSize = 0;
    if (!ReadId(in, "fmt ") || !ReadU32(in, fmtSize)) return Reject(" does not have a valid wave-form chunk ID.");
    if (fmtSize < kFormatRecordSize) return Reject(" has a wave-form chunk too short for its format record.");
    uint8_t record[kFormatRecordSize];
    if (!ReadExact(in, record, sizeof record)) return Reject(" ends inside its wave-form chunk.");
    format.formatTag = U16(record);
    format.channels = U16(record + 2);
    format.sampleRate = U32(record + 4);
    format.byteRate = U32(record + 8);
    format.blockAlign = U16(record + 12);
    format.bitsPerSample = U16(record + 14);
    // The rest of the chunk body, and the pad byte of an odd-sized chunk.
    uint32_t rest = fmtSize - kFormatRecordSize + (fmtSize & 1);
    uint8_t skipped[64];
    // Skipped in pieces of up to 64 bytes through a fixed buffer; the parse fails if the file ends
    // first.
    while (rest > 0) {
        uint32_t n = std::min<uint32_t>(rest, sizeof skipped);
        if (!ReadExact(in, skipped, n)) return Reject(" ends inside its wave-form chunk.");
        rest -= n;
    }
    if (format.formatTag != kFormatPcm) return Reject(" is not of type PCM wave format.");
    if (format.channels < 1 || format.channels > 2 || (format.bitsPerSample != 8 && format.bitsPerSample != 16) ||
        format.sampleRate == 0)
        return Reject(" has a PCM layout that cannot be played (1 or 2 channels of 8 or 16 bits).");
    // The data chunk must come straight after the fmt chunk: any other chunk ID here rejects the
    // file.
    if (!ReadId(in, "data") || !ReadU32(in, dataSize)) return Reject(" does not have a valid data chunk ID.");
    // Tell gives the offset just past the data chunk's size field, for whichever backend the
    // source uses.
    dataStart = static_cast<uint32_t>(in.Tell());
    dataRemaining = dataSize;
    return true;
}

uint32_t WaveDecoder::ReadData(uint32_t size, uint8_t* buffer) {
    if (!source) {
        finished = true;
        return 0;
    }
    // Only a seek to 0 is honoured; any other requested position is discarded just below.
    if (seekMs == 0) {
        // Back to the first sample, so that a stopped deck plays again from the start.
        source->Seek(dataStart, SEEK_SET);
        dataRemaining = dataSize;
        finished = false;
    }
    seekMs = kNoSeek;
    // Capped at dataRemaining, so bytes after the data chunk are never returned; a file cut short
    // simply yields fewer bytes.
    uint32_t n = static_cast<uint32_t>(source->Read(buffer, 1, std::min(size, dataRemaining)));
    dataRemaining -= n;
    // Zero bytes means the chunk is used up or the file has ended.
    if (n == 0) finished = true;
    return n;
}

} // namespace Vantor
