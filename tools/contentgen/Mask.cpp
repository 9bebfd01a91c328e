/*
 * Builds and combines pixel masks sampled at pixel centres. The static makers test each centre
 * against a rectangle, ellipse or polygon, and the set operators, the mirror and Border derive new
 * masks from existing ones. Each mask holds one byte per pixel, row by row. Has and Put ignore
 * coordinates off the picture, and Border relies on that to treat the area beyond the edges as
 * outside. The combining operators walk both masks index by index, so both are expected to share
 * one size.
 */
#include "Mask.h"


namespace ContentGen {

Mask::Mask(int width, int height) : width(width), height(height), bits(static_cast<std::size_t>(width) * height, 0) {}

Mask Mask::Rect(int width, int height, float x0, float y0, float x1, float y1) {
    Mask mask(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            // The bounds are strict, so x0 = 0, x1 = 4 covers columns 0 to 3 (centres 0.5 to 3.5),
            // and a bound landing exactly on a centre leaves that pixel out.
            mask.Put(x, y, cx > x0 && cx < x1 && cy > y0 && cy < y1);
        }
    return mask;
}

Mask Mask::Ellipse(int width, int height, float cx, float cy, float rx, float ry) {
    Mask mask(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            mask.Put(x, y, dx * dx + dy * dy <= 1.0f);
        }
    return mask;
}

Mask Mask::Polygon(int width, int height, const std::vector<std::pair<float, float>>& points) {
    Mask mask(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Points exactly on an edge are nudged towards the picture's centre,
            // so that mirror-image shapes come out as mirror images.
            // (Different amounts across and down, so that diagonal edges do not cancel them.)
            const float nudgeX = 1e-3f, nudgeY = 3.7e-4f;
            // For width 8, column 3 (centre 3.5) moves right by 1e-3 and column 4 (centre 4.5)
            // moves left by the same amount, so the two mirror each other.
            const float px = x + 0.5f + (x + 0.5f < width * 0.5f ? nudgeX : -nudgeX);
            const float py = y + 0.5f + (y + 0.5f < height * 0.5f ? nudgeY : -nudgeY);
            bool inside = false;
            // Even-odd rule over the polygon's edges.
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const auto [xi, yi] = points[i];
                const auto [xj, yj] = points[j];
                // The first test passes only when the edge crosses this row, so yj - yi is never
                // zero in the division; the crossing counts when it lies right of the sample.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
            }
            mask.Put(x, y, inside);
        }
    }
    return mask;
}

bool Mask::Has(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && bits[static_cast<std::size_t>(y) * width + x];
}

void Mask::Put(int x, int y, bool on) {
    if (x >= 0 && y >= 0 && x < width && y < height) bits[static_cast<std::size_t>(y) * width + x] = on;
}

Mask& Mask::operator|=(const Mask& other) {
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = bits[i] | other.bits[i];
    return *this;
}

Mask& Mask::operator-=(const Mask& other) {
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = bits[i] & !other.bits[i];
    return *this;
}

Mask& Mask::operator&=(const Mask& other) {
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = bits[i] & other.bits[i];
    return *this;
}

Mask Mask::MirroredX() const {
    Mask mirrored(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) mirrored.Put(width - 1 - x, y, Has(x, y));
    return mirrored;
}

Mask Mask::Border(int distance) const {
    Mask border(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!Has(x, y)) continue;
            bool near = false;
            // Pixels off the picture count as outside, so shapes touching the edge get a border
            // there; a distance of 0 yields an empty mask.
            for (int d = 1; d <= distance && !near; ++d)
                near = !Has(x - d, y) || !Has(x + d, y) || !Has(x, y - d) || !Has(x, y + d);
            border.Put(x, y, near);
        }
    return border;
}

} // namespace ContentGen
