/*
 * Measures a sound file and, unless it streams, reads it whole into memory; success means a
 * nonzero size was recorded in dataSize.
 */
#include "assets/AudioAsset.h"

#include <cstdio>
#include <limits>

namespace Vantor {

bool AudioAsset::Load(const std::string& fullPath, bool stream) {
    filename = fullPath;
    streamFromDisk = stream;
    dataSize = 0;
    FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (!file) return false;
    long size = -1;
    // If seeking fails, size stays -1 and the file counts as not loaded.
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    // Sizes are 32-bit throughout the audio code; a larger file is refused.
    if (size > 0 && static_cast<unsigned long>(size) <= std::numeric_limits<uint32_t>::max()) {
        if (streamFromDisk) {
            // Streaming keeps only the size; no bytes are read here.
            dataSize = static_cast<uint32_t>(size);
        } else {
            data.reset(new uint8_t[static_cast<size_t>(size)]);
            // A short read drops the buffer and leaves dataSize at 0, so Load reports failure.
            if (std::fread(data.get(), 1, static_cast<size_t>(size), file) == static_cast<size_t>(size))
                dataSize = static_cast<uint32_t>(size);
            else
                data.reset();
        }
    }
    std::fclose(file);
    return dataSize != 0;
}

void AudioAsset::Unload() { data.reset(); }

void AudioAsset::Reload() {
    Unload();
    // Reload uses the path and streaming flag stored by the last Load.
    Load(filename, streamFromDisk);
}

} // namespace Vantor
