#pragma once

#include "audio/AudioDecoder.h"
#include "audio/AudioSource.h"

#include <memory>

namespace Vantor {

class AudioAsset;

// Uncompressed PCM RIFF WAVE. The header must be "RIFF", "WAVE", a "fmt "
// chunk of at least 16 bytes describing 8- or 16-bit PCM in one or two
// channels, and the "data" chunk right after it. Exactly the data chunk's bytes
// are played (a chunk after the samples is not), once: WAVE sounds do not
// loop, and the only seek they honour is back to the start.
class WaveDecoder : public AudioDecoder {
public:
    static constexpr uint16_t kFormatPcm = 1;
    static constexpr uint32_t kFormatRecordSize = 16;

    // The "fmt " chunk's first 16 bytes, little-endian on disk.
    struct FormatRecord {
        uint16_t formatTag = 0;
        uint16_t channels = 0;
        uint32_t sampleRate = 0;
        uint32_t byteRate = 0;
        uint16_t blockAlign = 0;
        uint16_t bitsPerSample = 0;
    };

    AudioAsset* asset = nullptr;
    FormatRecord format;
    std::unique_ptr<AudioSource> source;
    // Why the header was rejected (a suffix to the file name); null when valid.
    const char* error = nullptr;

    explicit WaveDecoder(AudioAsset* asset);

    bool IsValid() const { return error == nullptr; }
    uint32_t ReadData(uint32_t size, uint8_t* buffer) override;

    // The registry's factory: null for a file that is not a playable WAVE.
    static std::unique_ptr<AudioDecoder> Create(AudioAsset* asset);

private:
    bool ParseHeader();
    bool Reject(const char* reason);

    // Where the samples start in the file, and how many bytes of them are left.
    uint32_t dataStart = 0;
    uint32_t dataSize = 0;
    uint32_t dataRemaining = 0;
};

} // namespace Vantor
