#pragma once

namespace Vantor {

// RGBA in floats, nominally 0..1; values outside are passed to OpenGL as they are
// (the city's beat flash deliberately drives channels above 1).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    Color() = default;
    Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color& o) const { return !(*this == o); }

    // A random colour from three Random::Percent draws: the first goes to blue,
    // the second to green, the third to red (the game's draw order depends on it).
    static Color RandomRGB(float alpha = 1.0f);

    static const Color white;
    static const Color black;
    static const Color red;
};

} // namespace Vantor
