/*
 * Serves an audio asset's bytes to decoders from one of two backends, chosen once in the
 * constructor: an open disk file driven through stdio, or the asset's in-memory buffer walked with
 * `position` against `size`. Read, Seek and Tell branch on `file` first, so the memory fields
 * matter only when no file is open. The anonymous callbacks just cast vorbisfile's datasource back
 * to an AudioSource and forward the call.
 */
#include "audio/AudioSource.h"

#include "assets/AudioAsset.h"

#include <algorithm>
#include <cstring>

namespace Vantor {

AudioSource::AudioSource(AudioAsset* asset) : asset(asset) {
    asset->AddReference();
    size = asset->dataSize;
    if (asset->streamFromDisk) {
        file = std::fopen(asset->filename.c_str(), "rb");
        if (file) std::fseek(file, 0, SEEK_SET);
    } else {
        data = asset->data.get();
    }
    // Nothing to serve (the file vanished, or the asset was unloaded): every
    // read comes back empty and the sound ends at once.
    if (!file && !data) size = 0;
}

AudioSource::~AudioSource() {
    if (file) std::fclose(file);
    asset->RemoveReference();
}

size_t AudioSource::Read(void* destination, size_t elementSize, size_t count) {
    size_t n = elementSize * count;
    if (file) return std::fread(destination, 1, n, file);
    // Seek's clamp keeps position at or below size, so this subtraction cannot wrap; with no data,
    // size is 0, n becomes 0 and the copy is skipped.
    n = std::min<size_t>(n, size - position);
    if (n > 0) std::memcpy(destination, data + position, n);
    position += static_cast<uint32_t>(n);
    return n;
}

int AudioSource::Seek(int64_t offset, int origin) {
    if (file) {
        std::fseek(file, static_cast<long>(offset), origin);
        return 0;
    }
    int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? position : size;
    // For example, with size 100, SEEK_END with offset -10 gives 90, and SEEK_SET with offset 500
    // gives 100.
    position = static_cast<uint32_t>(std::clamp<int64_t>(base + offset, 0, size));
    return 0;
}

long AudioSource::Tell() const {
    if (file) return std::ftell(file);
    return static_cast<long>(position);
}

namespace {

size_t ReadCallback(void* destination, size_t elementSize, size_t count, void* source) {
    size_t bytes = static_cast<AudioSource*>(source)->Read(destination, elementSize, count);
    // Converts bytes back to whole elements, as fread does: 10 bytes of 4-byte elements reports 2;
    // a zero element size reports 0 instead of dividing by zero.
    return elementSize ? bytes / elementSize : 0;
}

int SeekCallback(void* source, ogg_int64_t offset, int origin) {
    return static_cast<AudioSource*>(source)->Seek(offset, origin);
}

long TellCallback(void* source) { return static_cast<AudioSource*>(source)->Tell(); }

} // namespace

ov_callbacks AudioSource::Callbacks() { return ov_callbacks{ReadCallback, SeekCallback, nullptr, TellCallback}; }

} // namespace Vantor
