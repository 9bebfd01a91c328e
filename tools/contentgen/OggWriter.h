#pragma once
#include <string>

namespace ContentGen {

class SoundBuffer;

// Encodes a SoundBuffer as 44.1 kHz Ogg Vorbis (quality-based VBR). libvorbis
// stamps the last page with the exact sample count, so decoders return exactly
// the frames given: loops stay whole bars and the tracks stay in step.
class OggWriter {
public:
    explicit OggWriter(float quality) : quality(quality) {}
    bool Write(const SoundBuffer& sound, const std::string& path) const;

private:
    float quality;
};

} // namespace ContentGen
