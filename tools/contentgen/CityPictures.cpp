#include "CityPictures.h"

#include "Mask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace ContentGen {

namespace {

constexpr int T = CityPictures::TILE;
constexpr float CENTRE = T / 2.0f;
constexpr float HALF_WIDTH = CityPictures::ROAD_HALF_WIDTH;
constexpr float CURB = 3.0f;       // curb stones along the road, on the pavement side
constexpr float GUTTER = 2.0f;     // darker strip on the asphalt side of the curb
constexpr float EDGE_LINE_IN = 22.0f, EDGE_LINE_OUT = 24.0f;
constexpr float DASH_PERIOD = 32.0f, DASH_LENGTH = 16.0f, DASH_GAP_AT_EDGE = 8.0f;
constexpr float ZEBRA_FROM = 24.0f, ZEBRA_TO = 34.0f;
constexpr int SLAB = 16;            // pavement slab size, a divisor of the tile

const Rgba ASPHALT = Grey(0.36f);
const Rgba GUTTER_COLOUR = Grey(0.29f);
const Rgba CURB_COLOUR = Grey(0.9f);
const Rgba PAVEMENT = Grey(0.68f);
const Rgba SLAB_JOINT = Grey(0.56f);
const Rgba LINE_WHITE = Grey(0.93f);
const Rgba CENTRE_LINE{0.98f, 0.86f, 0.42f, 1.0f};

// A fixed pseudo-random value in [0, 1) for a pixel: texture grain.
float Grain(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / 16777216.0f;
}

Rgba Grained(Rgba colour, int x, int y, std::uint32_t seed, float amount) {
    return Scaled(colour, 1.0f + amount * (Grain(x, y, seed) - 0.5f) * 2.0f);
}

// Where a pixel lies relative to one road arm: `along` runs from the tile edge
// (0) to the tile centre (64) and beyond; `across` is the offset from the arm's
// centre line. The four frames are the same frame turned by quarter turns.
struct ArmFrame {
    float along;
    float across;
};

ArmFrame FrameOf(int arm, float px, float py) {
    switch (arm) {
    case 0: return {px, py - CENTRE};           // left
    case 1: return {py, CENTRE - px};           // top
    case 2: return {T - px, CENTRE - py};       // right
    default: return {T - py, px - CENTRE};      // bottom
    }
}

// Distance from a pixel to the arm's centre line, which runs from the edge to the tile centre.
float DistanceToArm(const ArmFrame& f) {
    return f.along <= CENTRE ? std::fabs(f.across) : std::hypot(f.along - CENTRE, f.across);
}

bool InBand(const ArmFrame& f) { return f.along <= CENTRE && std::fabs(f.across) < HALF_WIDTH; }

bool OnCentreDash(float along) {
    const float phase = std::fmod(along - DASH_GAP_AT_EDGE + DASH_PERIOD * 4.0f, DASH_PERIOD);
    return phase < DASH_LENGTH;
}

bool OnEdgeLine(float across) { return std::fabs(across) >= EDGE_LINE_IN && std::fabs(across) < EDGE_LINE_OUT; }

Rgba PavementAt(int x, int y) {
    // Joints on both sides of each slab border, so the pattern is the same in every rotation.
    const bool joint = x % SLAB == 0 || x % SLAB == SLAB - 1 || y % SLAB == 0 || y % SLAB == SLAB - 1;
    if (joint) return SLAB_JOINT;
    const float slabShade = 0.04f * (Grain(x / SLAB, y / SLAB, 7) - 0.5f);
    return Grained(Scaled(PAVEMENT, 1.0f + slabShade), x, y, 3, 0.025f);
}

// Paints a surface with soft grain and per-slab shading in a grid of square slabs.
void PaintSlabs(Image& image, int slab, Rgba colour, Rgba joint, std::uint32_t seed, float slabVariation) {
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const int u = x % slab, v = y % slab;
            Rgba c = Scaled(colour, 1.0f + slabVariation * (Grain(x / slab, y / slab, seed) - 0.5f));
            if (u == 1 || v == 1) c = Mixed(c, Grey(1.0f, c.a), 0.18f);
            if (u == slab - 2 || v == slab - 2) c = Scaled(c, 0.85f);
            if (u == 0 || v == 0 || u == slab - 1 || v == slab - 1) c = joint;
            image.Set(x, y, Grained(c, x, y, seed + 1, 0.02f));
        }
}

} // namespace

Image CityPictures::Road(Openings openings) const {
    const std::array<bool, 4> open = {openings.left, openings.top, openings.right, openings.bottom};
    const bool corner = openings.left && openings.top && !openings.right && !openings.bottom;
    const bool crossing = openings.left && openings.top && openings.right && openings.bottom;
    // A 3-way keeps its through road's markings across the junction.
    const auto isThrough = [&](int arm) { return !crossing && open[arm] && open[(arm + 2) % 4]; };

    Image road(T, T);
    for (int y = 0; y < T; ++y) {
        for (int x = 0; x < T; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            float distance = 1e9f;
            bool dash = false, edgeLine = false, zebra = false, stopLine = false;
            if (corner) {
                // A quarter circle about the top-left corner joins the two openings.
                const float across = std::hypot(px, py) - CENTRE;
                const float turn = std::atan2(py, px) / (0.5f * std::numbers::pi_v<float>);
                distance = std::fabs(across);
                const float phase = std::fmod(turn * 3.0f, 1.0f);
                dash = std::fabs(across) < 1.0f && phase >= 0.25f && phase < 0.75f;
                edgeLine = OnEdgeLine(across);
            } else {
                for (int arm = 0; arm < 4; ++arm) {
                    if (!open[arm]) continue;
                    const ArmFrame f = FrameOf(arm, px, py);
                    distance = std::min(distance, DistanceToArm(f));
                    if (!InBand(f)) continue;
                    bool insideOtherArm = false;
                    for (int other = 0; other < 4; ++other)
                        if (open[other] && other % 2 != arm % 2 && InBand(FrameOf(other, px, py))) insideOtherArm = true;
                    if (std::fabs(f.across) < 1.0f && OnCentreDash(f.along) && (!insideOtherArm || isThrough(arm)))
                        dash = true;
                    if (OnEdgeLine(f.across) && !insideOtherArm && !(crossing && f.along >= ZEBRA_FROM)) edgeLine = true;
                    if (crossing && f.along >= ZEBRA_FROM && f.along < ZEBRA_TO && std::fabs(f.across) < HALF_WIDTH - 2.0f) {
                        const float stripe = std::fmod(f.across + HALF_WIDTH, 8.0f);
                        zebra = zebra || (stripe >= 2.0f && stripe < 6.0f);
                    }
                    // Give way where the branch of a 3-way meets the through road.
                    if (!crossing && !isThrough(arm) && f.along >= 30.0f && f.along < 33.0f && f.across >= 0.0f &&
                        f.across < HALF_WIDTH - 2.0f)
                        stopLine = true;
                }
            }

            Rgba colour;
            if (distance >= HALF_WIDTH + CURB) colour = PavementAt(x, y);
            else if (distance >= HALF_WIDTH) colour = Grained(CURB_COLOUR, x, y, 5, 0.02f);
            else if (distance >= HALF_WIDTH - GUTTER) colour = GUTTER_COLOUR;
            else colour = Grained(ASPHALT, x, y, 1, 0.07f);
            if (distance < HALF_WIDTH) {
                if (edgeLine || zebra || stopLine) colour = Grained(LINE_WHITE, x, y, 2, 0.02f);
                if (dash) colour = CENTRE_LINE;
            }
            road.Set(x, y, colour);
        }
    }
    return road;
}

Image CityPictures::RoadStraight() const { return Road({true, false, true, false}); }
Image CityPictures::RoadCorner() const { return Road({true, true, false, false}); }
Image CityPictures::Road3Way() const { return Road({true, false, true, true}); }
Image CityPictures::RoadIntersection() const { return Road({true, true, true, true}); }

Image CityPictures::Plaza() const {
    Image plaza(T, T);
    PaintSlabs(plaza, 32, Rgba{0.95f, 0.77f, 0.3f, 1.0f}, Rgba{0.6f, 0.45f, 0.15f, 1.0f}, 11, 0.1f);
    // An inlaid ring and star at the centre of every plaza stone field.
    const Mask ring = Mask::Circle(T, T, CENTRE, CENTRE, 22.0f) - Mask::Circle(T, T, CENTRE, CENTRE, 18.0f);
    plaza.PaintBevelled(ring, Rgba{0.82f, 0.5f, 0.18f, 1.0f}, 1, 0.2f, 0.3f);
    const Mask star = Mask::Polygon(T, T, {{CENTRE, CENTRE - 14}, {CENTRE + 4, CENTRE - 4}, {CENTRE + 14, CENTRE}, {CENTRE + 4, CENTRE + 4},
                                           {CENTRE, CENTRE + 14}, {CENTRE - 4, CENTRE + 4}, {CENTRE - 14, CENTRE}, {CENTRE - 4, CENTRE - 4}});
    plaza.PaintBevelled(star, Rgba{1.0f, 0.93f, 0.62f, 1.0f}, 1, 0.2f, 0.3f);
    return plaza;
}

Image CityPictures::Block() const {
    Image block(T, T);
    PaintSlabs(block, 64, Rgba{0.62f, 0.4f, 0.86f, 1.0f}, Rgba{0.34f, 0.2f, 0.5f, 1.0f}, 21, 0.08f);
    // A ventilation unit with a fan on each roof panel.
    for (int panel = 0; panel < 4; ++panel) {
        const float left = (panel % 2) * 64.0f + 18.0f, top = (panel / 2) * 64.0f + 18.0f;
        const Mask unit = Mask::Rect(T, T, left, top, left + 28, top + 28);
        block.PaintBevelled(unit, Rgba{0.78f, 0.62f, 0.95f, 1.0f}, 2, 0.25f, 0.35f);
        block.PaintBevelled(Mask::Circle(T, T, left + 14, top + 14, 9.5f), Rgba{0.3f, 0.18f, 0.45f, 1.0f}, 1, 0.0f, 0.2f);
        const Mask blades = (Mask::Rect(T, T, left + 12.5f, top + 5, left + 15.5f, top + 23) |
                             Mask::Rect(T, T, left + 5, top + 12.5f, left + 23, top + 15.5f)) &
                            Mask::Circle(T, T, left + 14, top + 14, 8.5f);
        block.Paint(blades, Rgba{0.72f, 0.6f, 0.88f, 1.0f});
        for (int rivet = 0; rivet < 4; ++rivet) {
            const int rx = static_cast<int>(left) - 12 + (rivet % 2) * 50, ry = static_cast<int>(top) - 12 + (rivet / 2) * 50;
            block.Set(rx, ry, Rgba{0.9f, 0.82f, 1.0f, 1.0f});
            block.Set(rx + 1, ry + 1, Rgba{0.3f, 0.18f, 0.45f, 1.0f});
        }
    }
    return block;
}

Image CityPictures::Park() const {
    const Rgba grass{0.36f, 0.68f, 0.3f, 1.0f};
    Image park(T, T);
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) {
            const float g = Grain(x, y, 31);
            Rgba c = grass;
            if (g > 0.82f) c = Rgba{0.46f, 0.79f, 0.37f, 1.0f};
            else if (g < 0.16f) c = Rgba{0.28f, 0.56f, 0.24f, 1.0f};
            if (g > 0.9985f) c = Rgba{1.0f, 0.95f, 0.6f, 1.0f}; // a few flowers
            else if (g < 0.0012f) c = Rgba{1.0f, 0.62f, 0.82f, 1.0f};
            park.Set(x, y, c);
        }
    // Trees stay clear of the edges, so neighbouring park tiles join seamlessly.
    struct Tree {
        float x, y, radius;
    };
    constexpr std::array<Tree, 4> TREES = {{{38, 40, 17}, {94, 82, 21}, {30, 98, 11}, {92, 28, 9}}};
    for (const Tree& t : TREES)
        park.Paint(Mask::Ellipse(T, T, t.x + 4, t.y + 5, t.radius, t.radius * 0.9f), Rgba{0.16f, 0.32f, 0.14f, 1.0f});
    for (const Tree& t : TREES) {
        const Mask canopy = Mask::Circle(T, T, t.x, t.y, t.radius);
        park.PaintBevelled(canopy, Rgba{0.2f, 0.5f, 0.2f, 1.0f}, 2, 0.2f, 0.35f);
        const Mask light = Mask::Circle(T, T, t.x - t.radius * 0.3f, t.y - t.radius * 0.3f, t.radius * 0.55f) & canopy;
        for (int y = 0; y < T; ++y)
            for (int x = 0; x < T; ++x)
                if (light.Has(x, y) && Grain(x, y, 41) > 0.3f) park.Set(x, y, Rgba{0.36f, 0.7f, 0.3f, 1.0f});
    }
    return park;
}

Image CityPictures::Roof() const {
    Image roof(T, T);
    // Light roof inside a darker parapet rim: stacked as slices, the rims of the
    // lower slices become the building's walls.
    for (int y = 0; y < T; ++y)
        for (int x = 0; x < T; ++x) roof.Set(x, y, Grained(Grey(0.94f), x, y, 51, 0.025f));
    const Mask all = Mask::Rect(T, T, 0, 0, T, T);
    const Mask inner = Mask::Rect(T, T, 9, 9, T - 9, T - 9);
    roof.PaintBevelled(all - inner, Grey(0.6f), 2, 0.2f, 0.4f);
    // The parapet's shadow on the roof along its upper and left sides.
    for (int i = 9; i < T - 9; ++i) {
        for (int d = 0; d < 3; ++d) {
            roof.Set(i, 9 + d, Grey(0.8f + 0.04f * d));
            roof.Set(9 + d, i, Grey(0.8f + 0.04f * d));
        }
    }
    // Roof furniture: an air-conditioning box and a hatch.
    roof.PaintBevelled(Mask::Rect(T, T, 74, 24, 102, 48), Grey(0.82f), 2, 0.3f, 0.35f);
    roof.PaintBevelled(Mask::Circle(T, T, 88, 36, 7.5f), Grey(0.5f), 1, 0.0f, 0.2f);
    roof.PaintBevelled(Mask::Rect(T, T, 28, 80, 44, 96), Grey(0.72f), 1, 0.25f, 0.35f);
    return roof;
}

} // namespace ContentGen
