#pragma once

#include <cstdint>
#include <string>

namespace Vantor {

// One named frame range of a sprite animation. The shown frame is the integer
// part of `frame`; the range wraps once `frame` passes endFrame + 0.99, so the
// end frame is shown for (almost) a full period like the others.
struct Animation {
    bool isPlaying = false;
    bool loop = true;
    std::string name;
    float frame = 0.0f;
    // Frames per second.
    float speed = 0.0f;
    int32_t startFrame = 0;
    // Inclusive.
    int32_t endFrame = 0;
};

} // namespace Vantor
