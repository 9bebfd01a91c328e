#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace ContentGen {

// A set of pixels: the shape that a paint operation fills. Shapes are
// sampled at pixel centres, so they come out crisp and, when drawn about a
// picture's centre line, exactly symmetric.
class Mask {
public:
    Mask(int width, int height);

    static Mask Rect(int width, int height, float x0, float y0, float x1, float y1);
    static Mask Ellipse(int width, int height, float cx, float cy, float rx, float ry);
    static Mask Circle(int width, int height, float cx, float cy, float r) { return Ellipse(width, height, cx, cy, r, r); }
    static Mask Polygon(int width, int height, const std::vector<std::pair<float, float>>& points);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Has(int x, int y) const;
    void Put(int x, int y, bool on);

    Mask& operator|=(const Mask& other);
    Mask& operator-=(const Mask& other);
    Mask& operator&=(const Mask& other);
    friend Mask operator|(Mask a, const Mask& b) { return a |= b; }
    friend Mask operator-(Mask a, const Mask& b) { return a -= b; }
    friend Mask operator&(Mask a, const Mask& b) { return a &= b; }
    // Mirrored left to right (for symmetric parts drawn once).
    Mask MirroredX() const;
    // Pixels of this mask within `distance` (4-connected steps) of its outside.
    Mask Border(int distance) const;

private:
    int width;
    int height;
    std::vector<std::uint8_t> bits;
};

} // namespace ContentGen
