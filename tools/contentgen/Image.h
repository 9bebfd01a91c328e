#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ContentGen {

class Mask;

// A colour with straight (not premultiplied) alpha, channels 0..1. The engine
// premultiplies at load, so pictures are stored straight.
struct Rgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

inline Rgba Grey(float value, float alpha = 1.0f) { return {value, value, value, alpha}; }
Rgba Scaled(Rgba colour, float factor); // brightness times factor, alpha kept
Rgba Mixed(Rgba from, Rgba to, float amount);

// An RGBA picture being drawn. Pixel (0, 0) is the top-left; a pixel's centre
// is at (x + 0.5, y + 0.5), which is where shapes are sampled, so edges come out
// as crisp, unsmoothed pixel art (the game draws with nearest filtering).
class Image {
public:
    Image(int width, int height, Rgba fill = {});

    int Width() const { return width; }
    int Height() const { return height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void Set(int x, int y, Rgba colour);

    // Fills the mask's pixels with `colour`.
    void Paint(const Mask& mask, Rgba colour);
    // Fills the mask as a raised plate lit from the top left: pixels within
    // `bevel` of the mask's upper or left edge are lighter, those near its lower
    // or right edge darker.
    void PaintBevelled(const Mask& mask, Rgba colour, int bevel = 1, float light = 0.18f, float shade = 0.22f);
    // Gives every transparent pixel that touches an opaque one the outline colour.
    void Outline(Rgba colour);
    // Copies `source` with its top-left at (x, y), scaled up by a whole factor, alpha-blended.
    void Blit(const Image& source, int x, int y, int scale = 1);
    // This picture turned by quarter turns clockwise (as the game's +90 rotation, y down).
    Image Rotated(int quarterTurns) const;

    std::vector<std::uint8_t> ToRgba8() const;
    bool SavePng(const std::string& path) const;

private:
    int width;
    int height;
    std::vector<Rgba> pixels;
};

} // namespace ContentGen
