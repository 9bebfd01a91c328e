#pragma once

#include <cstdint>

namespace Vantor {

// Turns a sound file into interleaved PCM for a deck. A deck asks for at most
// a few kilobytes at a time while it refills its buffers, so a decoder works
// incrementally and never holds the whole decoded sound.
class AudioDecoder {
public:
    static constexpr int32_t kNoSeek = -1;
    static constexpr int32_t kEndlessLoops = -1;

    int32_t sampleRate = 44100;
    int32_t bitsPerSample = 16;
    int32_t channels = 2;
    // Further plays after the current one: 0 = none, -1 = without end.
    int32_t loopsRemaining = 0;
    // Length of one play in ms; 0 when unknown.
    uint32_t lengthMs = 0;
    // Position in ms to continue from at the next read; kNoSeek = none.
    int32_t seekMs = kNoSeek;
    // The data has run out.
    bool finished = false;

    AudioDecoder() = default;
    // Releases everything the decoder holds: stream, data source, file and the
    // asset reference.
    virtual ~AudioDecoder() = default;
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // Writes up to `size` bytes of PCM into `buffer`; returns the count written.
    virtual uint32_t ReadData(uint32_t size, uint8_t* buffer) = 0;
};

} // namespace Vantor
