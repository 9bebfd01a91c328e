#pragma once

#include <cstdint>
#include <cstdio>

#include <vorbis/vorbisfile.h>

namespace Vantor {

class AudioAsset;

// The bytes of a sound file, served either from the asset's in-memory copy or
// from the file on disk when the asset streams. Holds one reference to the
// asset (and, when streaming, the open file) for as long as it exists.
//
// The read/seek/tell operations follow the C stdio contract so that they can
// serve as vorbisfile's callbacks.
class AudioSource {
public:
    // The in-memory file; null when streaming or when the file could not be opened.
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    uint32_t position = 0;
    FILE* file = nullptr;
    AudioAsset* asset = nullptr;

    explicit AudioSource(AudioAsset* asset);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Returns the number of bytes read (elementSize x count at most).
    size_t Read(void* destination, size_t elementSize, size_t count);
    // origin is SEEK_SET, SEEK_CUR or SEEK_END. An in-memory position is
    // always kept within the data. Returns 0.
    int Seek(int64_t offset, int origin);
    long Tell() const;

    // vorbisfile callbacks over an AudioSource* datasource. There is no close
    // callback: the decoder that owns the source destroys it.
    static ov_callbacks Callbacks();
};

} // namespace Vantor
