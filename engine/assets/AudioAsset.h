#pragma once

#include "assets/Asset.h"

#include <cstdint>
#include <memory>

namespace Vantor {

// A sound file: its bytes held in memory, or only measured when the sound is
// streamed from disk while it plays. Decoding is the audio system's business.
class AudioAsset : public Asset {
public:
    // Size of the file in bytes; 0 means not loaded (missing or empty file).
    uint32_t dataSize = 0;
    bool streamFromDisk = false;
    // The whole file when not streaming.
    std::unique_ptr<uint8_t[]> data;

    AudioAsset() : Asset(ASSET_AUDIO) {}

    bool Load(const std::string& fullPath, bool streamFromDisk);
    void Reload() override;
    void Unload() override;
};

} // namespace Vantor
