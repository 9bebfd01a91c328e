#pragma once

#include "audio/AudioDecoder.h"
#include "audio/AudioSource.h"

#include <memory>

#include <vorbis/vorbisfile.h>

namespace Vantor {

class AudioAsset;

// Ogg Vorbis through vorbisfile's callback interface, reading the compressed
// bytes from an AudioSource. Plays `loopsRemaining` more times after the first
// and honours seek requests. A file vorbisfile cannot open still makes a
// decoder: it has no stream and reports its end at the first read.
class OggDecoder : public AudioDecoder {
public:
    // Null when the stream could not be opened.
    std::unique_ptr<OggVorbis_File> stream;
    // Null when the stream could not be opened.
    std::unique_ptr<AudioSource> source;
    AudioAsset* asset = nullptr;

    explicit OggDecoder(AudioAsset* asset);
    ~OggDecoder() override;

    uint32_t ReadData(uint32_t size, uint8_t* buffer) override;

    // The registry's factory.
    static std::unique_ptr<AudioDecoder> Create(AudioAsset* asset);

private:
    // Reads until `size` bytes are there or the stream ends; returns the count.
    uint32_t ReadUntilFullOrEnd(uint32_t size, uint8_t* buffer);
    void CloseStream();
};

} // namespace Vantor
