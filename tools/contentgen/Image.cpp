/*
 * Draws pictures in floating-point RGBA and writes them as PNG through stb_image_write. Shapes
 * come from a Mask. Paint fills a mask flat, PaintBevelled lights its top-left edges and shades
 * its bottom-right ones, and Outline rings opaque pixels with one pixel of colour. Blit composites
 * another image over this one with whole-number scaling. Set ignores coordinates outside the
 * image, so drawing may run off the edges. Colours stay unclamped until ToRgba8 clamps and rounds
 * each channel to 8 bits.
 */
#include "Image.h"

#include "Mask.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace ContentGen {

Rgba Scaled(Rgba colour, float factor) {
    // Only colour darkens; alpha is kept.
    return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
}

Rgba Mixed(Rgba from, Rgba to, float amount) {
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
            from.b + (to.b - from.b) * amount, from.a + (to.a - from.a) * amount};
}

Image::Image(int width, int height, Rgba fill)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

void Image::Set(int x, int y, Rgba colour) {
    if (Contains(x, y)) pixels[static_cast<std::size_t>(y) * width + x] = colour;
}

void Image::Paint(const Mask& mask, Rgba colour) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (mask.Has(x, y)) Set(x, y, colour);
}

void Image::PaintBevelled(const Mask& mask, Rgba colour, int bevel, float light, float shade) {
    // light moves the colour toward white by that fraction; shade darkens it, so shade 0.3 keeps
    // 70%.
    const Rgba lit = Mixed(colour, {1.0f, 1.0f, 1.0f, colour.a}, light);
    const Rgba dark = Scaled(colour, 1.0f - shade);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!mask.Has(x, y)) continue;
            bool nearLit = false, nearDark = false;
            // A pixel within bevel pixels of the mask's left or top edge is lit, and one within
            // bevel pixels of its right or bottom edge is shaded.
            for (int d = 1; d <= bevel; ++d) {
                nearLit = nearLit || !mask.Has(x - d, y) || !mask.Has(x, y - d);
                nearDark = nearDark || !mask.Has(x + d, y) || !mask.Has(x, y + d);
            }
            // Where both meet (thin parts), shade wins: it reads as depth.
            Set(x, y, nearDark ? dark : (nearLit ? lit : colour));
        }
    }
}

void Image::Outline(Rgba colour) {
    // Reading from a copy stops newly outlined pixels from counting as edges, which keeps the ring
    // one pixel wide.
    const Image before = *this;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Only fully transparent pixels can become outline, and only when one of their four
            // neighbours is more than half opaque.
            if (before.At(x, y).a > 0.0f) continue;
            const bool touches = (x > 0 && before.At(x - 1, y).a > 0.5f) || (y > 0 && before.At(x, y - 1).a > 0.5f) ||
                                 (x + 1 < width && before.At(x + 1, y).a > 0.5f) ||
                                 (y + 1 < height && before.At(x, y + 1).a > 0.5f);
            if (touches) Set(x, y, colour);
        }
    }
}

void Image::Blit(const Image& source, int left, int top, int scale) {
    // Nearest-neighbour scaling: each source pixel covers a scale-by-scale block.
    for (int y = 0; y < source.Height() * scale; ++y) {
        for (int x = 0; x < source.Width() * scale; ++x) {
            if (!Contains(left + x, top + y)) continue;
            const Rgba& s = source.At(x / scale, y / scale);
            Rgba& d = pixels[static_cast<std::size_t>(top + y) * width + left + x];
            // Straight-alpha "over": colours are weighted by their alphas and divided by the
            // result's alpha. A half-transparent source over an opaque pixel gives alpha 1.
            const float outAlpha = s.a + d.a * (1.0f - s.a);
            // Where both pixels are clear, the pixel is left as it is, avoiding a division by
            // zero.
            if (outAlpha <= 0.0f) continue;
            const auto over = [&](float sc, float dc) { return (sc * s.a + dc * d.a * (1.0f - s.a)) / outAlpha; };
            d = {over(s.r, d.r), over(s.g, d.g), over(s.b, d.b), outAlpha};
        }
    }
}

Image Image::Rotated(int quarterTurns) const {
    Image turned = *this;
    // The turn count is normalised into 0 to 3, so −1 gives three clockwise quarter turns.
    for (int turn = 0; turn < ((quarterTurns % 4) + 4) % 4; ++turn) {
        Image next(turned.height, turned.width);
        // Clockwise on screen: source pixel (x, y) lands on (height - 1 - y, x).
        for (int y = 0; y < next.height; ++y)
            for (int x = 0; x < next.width; ++x) next.Set(x, y, turned.At(y, turned.height - 1 - x));
        // Width and height swap on each turn.
        turned = next;
    }
    return turned;
}

std::vector<std::uint8_t> Image::ToRgba8() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels.size() * 4);
    const auto quantise = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const Rgba& p : pixels) {
        // Fully transparent pixels carry no colour, which also keeps the files small.
        const bool clear = quantise(p.a) == 0;
        bytes.push_back(clear ? 0 : quantise(p.r));
        bytes.push_back(clear ? 0 : quantise(p.g));
        bytes.push_back(clear ? 0 : quantise(p.b));
        bytes.push_back(quantise(p.a));
    }
    return bytes;
}

bool Image::SavePng(const std::string& path) const {
    const std::vector<std::uint8_t> bytes = ToRgba8();
    // Rows are packed at width × 4 bytes. stb returns 0 on failure, which becomes false.
    return stbi_write_png(path.c_str(), width, height, 4, bytes.data(), width * 4) != 0;
}

} // namespace ContentGen
