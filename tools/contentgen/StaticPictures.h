#pragma once
#include "Image.h"

#include <cstdint>

namespace ContentGen {

// TV static frames: grey snow smeared along the lines, dark scan lines, a
// slow bright roll bar and a few torn lines. The game stretches them to
// 640 x 640 with nearest filtering, so SIZE divides 640 for even pixels.
class StaticPictures {
public:
    static constexpr int SIZE = 320;

    // Frame `index` of a sequence of `count`; the roll bar travels down over the sequence.
    Image Frame(std::uint32_t seed, int index, int count) const;
};

} // namespace ContentGen
