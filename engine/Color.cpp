/*
 * The named constant colours, and RandomRGB, which fills blue, green and red from Random in that
 * order.
 */
#include "Color.h"

#include "Random.h"

namespace Vantor {

const Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
const Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
const Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};

Color Color::RandomRGB(float alpha) {
    Color c;
    c.b = Random::Percent();
    c.g = Random::Percent();
    c.r = Random::Percent();
    c.a = alpha;
    return c;
}

} // namespace Vantor
