/*
 * Draws each sprite into an Image by building Masks (rectangles, polygons, circles, ellipses) in
 * pixel coordinates and painting them in order from the lowest part up with Paint or
 * PaintBevelled. Single-pixel details come afterwards, and Outline comes last so that the dark
 * border goes round everything drawn. Left-hand parts are built once and joined with their
 * MirroredX copies, and pixel pairs use S - 1 - x, so each picture stays symmetric about its
 * vertical centre line. The logo's cross is built from one arm turned by quarter turns about the
 * centre with Turned, and its pixels are coloured one by one.
 */
#include "SpritePictures.h"

#include "Mask.h"

#include <array>
#include <cmath>
#include <numbers>

namespace ContentGen {

namespace {

// The near-black shared by every sprite's outline.
const Rgba OUTLINE = Grey(0.1f);

using Points = std::vector<std::pair<float, float>>;

// The same points turned by quarter turns about (cx, cy), for shapes with four-fold symmetry.
Points Turned(const Points& points, float cx, float cy, int quarterTurns) {
    Points turned;
    for (auto [x, y] : points) {
        float dx = x - cx, dy = y - cy;
        for (int i = 0; i < quarterTurns; ++i) {
            const float t = dx;
            dx = -dy;
            dy = t;
        }
        turned.push_back({cx + dx, cy + dy});
    }
    return turned;
}

// A small raised rivet: a lit head with a shadow below right.
void Rivet(Image& image, int x, int y) {
    // Covers the 2 × 2 block from (x, y) to (x + 1, y + 1), going from a bright top-left to a dark
    // bottom-right.
    image.Set(x, y, Grey(0.95f));
    image.Set(x + 1, y, Grey(0.7f));
    image.Set(x, y + 1, Grey(0.7f));
    image.Set(x + 1, y + 1, Grey(0.35f));
}

} // namespace

Image SpritePictures::Ship() const {
    constexpr int S = 32;
    Image ship(S, S);
    // Gun pods on the wing tips: their barrels end 14 px out from the centre line.
    const Mask podLeft = Mask::Rect(S, S, 0, 13, 4, 25);
    const Mask barrelLeft = Mask::Rect(S, S, 1, 5, 3, 13);
    const Mask wings = Mask::Polygon(S, S, {{12, 12}, {20, 12}, {29, 21}, {29, 25.5f}, {20, 24}, {12, 24}, {3, 25.5f}, {3, 21}});
    // Side nozzles 8 px out and 14 back; the main nozzle 16 back.
    const Mask nozzleLeft = Mask::Polygon(S, S, {{6.5f, 24}, {9.5f, 24}, {10.5f, 29.5f}, {5.5f, 29.5f}});
    const Mask mainNozzle = Mask::Polygon(S, S, {{13.5f, 26}, {18.5f, 26}, {20, 31.5f}, {12, 31.5f}});
    const Mask fuselage =
        Mask::Polygon(S, S, {{16, 0.5f}, {19, 7}, {20.5f, 15}, {20.5f, 24}, {19, 28.5f}, {13, 28.5f}, {11.5f, 24}, {11.5f, 15}, {13, 7}});
    const Mask cockpit = Mask::Ellipse(S, S, 16, 11.5f, 2.1f, 4.2f);

    // The nozzles are painted first so that the wings and fuselage cover their tops.
    ship.PaintBevelled(nozzleLeft | nozzleLeft.MirroredX() | mainNozzle, Grey(0.5f), 1, 0.2f, 0.3f);
    ship.PaintBevelled(wings, Grey(0.74f));
    ship.PaintBevelled(podLeft | podLeft.MirroredX(), Grey(0.6f));
    ship.PaintBevelled(barrelLeft | barrelLeft.MirroredX(), Grey(0.88f), 1, 0.1f, 0.35f);
    ship.PaintBevelled(fuselage, Grey(0.95f), 1, 0.05f, 0.25f);
    ship.PaintBevelled(cockpit, Grey(0.3f), 1, 0.0f, 0.3f);
    // Glint on the canopy, and dark intakes either side of the spine.
    ship.Set(15, 9, Grey(0.9f));
    ship.Set(15, 10, Grey(0.7f));
    // Columns 12 and 19 mirror each other, since 31 - 12 = 19.
    for (int y = 17; y <= 21; ++y) {
        ship.Set(12, y, Grey(0.35f));
        ship.Set(19, y, Grey(0.35f));
    }
    // Stripes across the wings.
    for (int x = 5; x <= 10; ++x) {
        ship.Set(x, 23, Grey(0.5f));
        ship.Set(S - 1 - x, 23, Grey(0.5f));
    }
    // Called after all the painting, so the outline goes round every part, including the barrels
    // that stick out.
    ship.Outline(OUTLINE);
    return ship;
}

Image SpritePictures::Base() const {
    constexpr int S = 128;
    // Relative to the centre (64, 64), the wheels are at ±48 and the turrets at (±30, -34) and
    // (±30, 26), as the sprite's game placement expects.
    constexpr std::array<std::pair<float, float>, 4> WHEELS = {{{16, 16}, {112, 16}, {16, 112}, {112, 112}}};
    constexpr std::array<std::pair<float, float>, 4> TURRETS = {{{34, 30}, {94, 30}, {34, 90}, {94, 90}}};
    Image base(S, S);

    // Hull with wheel wells cut at the corners, so the spinning wheels show.
    Mask hull = Mask::Rect(S, S, 6, 6, 122, 122);
    // Circles slightly larger than a wheel's radius (14) are cut out of the hull at each wheel
    // position.
    for (auto [x, y] : WHEELS) hull -= Mask::Circle(S, S, x, y, 16.5f);
    base.PaintBevelled(hull, Grey(0.6f), 2, 0.25f, 0.35f);

    // Armour skirts along the sides, in segments.
    const Mask skirtLeft = Mask::Rect(S, S, 6, 34, 15, 94);
    base.PaintBevelled(skirtLeft | skirtLeft.MirroredX(), Grey(0.5f), 1);
    // Seams at rows 44, 54, 64, 74 and 84 split each skirt into segments.
    for (int y = 44; y < 94; y += 10)
        for (int x = 6; x < 15; ++x) {
            base.Set(x, y, Grey(0.3f));
            base.Set(S - 1 - x, y, Grey(0.3f));
        }

    // The deck: a raised octagonal plate.
    const Mask deck = Mask::Polygon(S, S, {{30, 18}, {98, 18}, {106, 26}, {106, 102}, {98, 110}, {30, 110}, {22, 102}, {22, 26}});
    base.PaintBevelled(deck, Grey(0.84f), 2, 0.2f, 0.3f);

    // Hazard stripes on the front bumper, a grille at the back.
    for (int y = 7; y < 16; ++y)
        for (int x = 40; x < 88; ++x) base.Set(x, y, ((x + y) / 5) % 2 ? Grey(0.92f) : Grey(0.4f));
    // Every fourth column of the grille is dark.
    for (int y = 112; y < 121; ++y)
        for (int x = 42; x < 86; ++x) base.Set(x, y, x % 4 == 0 ? Grey(0.25f) : Grey(0.55f));

    // Engine vents on the rear deck.
    for (int slot = 0; slot < 3; ++slot)
        base.PaintBevelled(Mask::Rect(S, S, 48, 98.0f + slot * 3.0f - 8.0f, 80, 100.0f + slot * 3.0f - 8.0f), Grey(0.35f), 1, 0.0f, 0.0f);

    // Central hatch with its cross bars.
    base.PaintBevelled(Mask::Circle(S, S, 64, 60, 13), Grey(0.66f), 2, 0.25f, 0.3f);
    const Mask lid = Mask::Circle(S, S, 64, 60, 9);
    base.PaintBevelled(lid, Grey(0.9f), 1);
    // The cross bars are clipped to the lid with &, so they do not run onto the outer hatch ring.
    base.Paint((Mask::Rect(S, S, 62, 40, 66, 80) | Mask::Rect(S, S, 44, 58, 84, 62)) & lid, Grey(0.55f));

    // Turret rings, under where the turrets are drawn.
    for (auto [x, y] : TURRETS) {
        // Each turret ring is painted before its turret sprite is drawn over it in game.
        base.PaintBevelled(Mask::Circle(S, S, x, y, 9.5f), Grey(0.45f), 1, 0.1f, 0.4f);
        base.PaintBevelled(Mask::Circle(S, S, x, y, 6.5f), Grey(0.7f), 1, 0.0f, 0.3f);
    }

    // Seven rivets down each side, at y = 30, 41, …, 96. The right column at S - 20 = 108 mirrors
    // columns 18 and 19 of the two-pixel rivet.
    for (int y = 30; y <= 96; y += 11) {
        Rivet(base, 18, y);
        Rivet(base, S - 20, y);
    }
    // Six rivets along the top and bottom of the deck, at x = 34, 46, …, 94.
    for (int x = 34; x <= 94; x += 12) {
        Rivet(base, x, 20);
        Rivet(base, x, 106);
    }
    base.Outline(OUTLINE);
    return base;
}

Image SpritePictures::Wheel() const {
    constexpr int S = 28;
    // C = 14 is the centre, so the wheel turns about the middle of its 28 px square.
    constexpr float C = S / 2.0f;
    Image wheel(S, S);
    const Mask tyre = Mask::Circle(S, S, C, C, 13.5f);
    wheel.Paint(tyre, Grey(0.3f));
    // Tread blocks around the tyre.
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // The +0.5 measures from the pixel's centre, so the pattern is symmetric about C.
            const float dx = x + 0.5f - C, dy = y + 0.5f - C;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Tread is drawn only in the tyre's outer band, from radius 10.5 to the edge of the
            // tyre.
            if (!tyre.Has(x, y) || r < 10.5f) continue;
            // atan2 gives -π to π, which is mapped to 0 to 1. Multiplying by 16 splits the circle
            // into 16 sectors, alternating 8 light and 8 dark.
            const float turn = (std::atan2(dy, dx) + std::numbers::pi_v<float>) / (2.0f * std::numbers::pi_v<float>);
            wheel.Set(x, y, static_cast<int>(turn * 16.0f) % 2 ? Grey(0.46f) : Grey(0.24f));
        }
    const Mask rim = Mask::Circle(S, S, C, C, 8.5f);
    wheel.PaintBevelled(rim, Grey(0.8f), 1, 0.15f, 0.35f);
    // Three spokes: the turning is plain to see.
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float dx = x + 0.5f - C, dy = y + 0.5f - C;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Spokes run only between the hub (2.5) and just inside the rim's edge (7.5).
            if (r > 7.5f || r < 2.5f) continue;
            for (int spoke = 0; spoke < 3; ++spoke) {
                const float angle = spoke * 2.0f * std::numbers::pi_v<float> / 3.0f;
                // `across` is the distance from the spoke's line and `along` the distance out
                // along it. `along > 0` keeps one half of each line, giving three spokes 120°
                // apart instead of six. Spoke 0 points along +x.
                const float across = std::fabs(-std::sin(angle) * dx + std::cos(angle) * dy);
                const float along = std::cos(angle) * dx + std::sin(angle) * dy;
                if (across < 1.3f && along > 0.0f) wheel.Set(x, y, Grey(0.45f));
            }
        }
    // The hub is painted last so that it covers the spokes' inner ends.
    wheel.PaintBevelled(Mask::Circle(S, S, C, C, 2.6f), Grey(0.95f), 1, 0.0f, 0.3f);
    wheel.Outline(OUTLINE);
    return wheel;
}

Image SpritePictures::Turret() const {
    constexpr int W = 12, H = 20;
    Image turret(W, H);
    // The round body is centred low, at (6, 14), and the barrel runs from the top edge down to y =
    // 12, over the body.
    turret.PaintBevelled(Mask::Circle(W, H, 6, 14, 5.5f), Grey(0.72f), 1, 0.2f, 0.35f);
    turret.PaintBevelled(Mask::Rect(W, H, 5, 0, 7, 12), Grey(0.92f), 1, 0.0f, 0.3f);
    turret.Paint(Mask::Rect(W, H, 5, 0, 7, 1), Grey(0.55f)); // the muzzle
    turret.PaintBevelled(Mask::Rect(W, H, 3, 9, 9, 12), Grey(0.84f), 1, 0.1f, 0.3f);
    turret.Set(5, 14, Grey(0.4f));
    turret.Set(6, 14, Grey(0.4f));
    turret.Outline(OUTLINE);
    return turret;
}

Image SpritePictures::Platform() const {
    constexpr int W = 30, H = 12;
    Image pad(W, H);
    pad.Paint(Mask::Rect(W, H, 5, 9, 25, 11), Grey(0.35f)); // the stand
    pad.PaintBevelled(Mask::Rect(W, H, 1, 6, 29, 10), Grey(0.55f), 1, 0.1f, 0.35f); // front face
    // The top face is a trapezium that widens towards the viewer, drawn over the front face's
    // upper edge.
    pad.PaintBevelled(Mask::Polygon(W, H, {{3, 1}, {27, 1}, {29.5f, 6.5f}, {0.5f, 6.5f}}), Grey(0.86f), 1, 0.15f, 0.2f);
    pad.Paint(Mask::Rect(W, H, 6, 3, 24, 5), Grey(1.0f)); // the glowing pad surface
    // Running lights along row 8 of the front face.
    for (int x : {5, 10, 14, 15, 19, 24}) pad.Set(x, 8, Grey(1.0f)); // running lights
    pad.Outline(OUTLINE);
    return pad;
}

Image SpritePictures::Logo() const {
    constexpr int S = 60;
    constexpr float C = S / 2.0f;
    Image logo(S, S);
    const Rgba gold{0.96f, 0.74f, 0.28f, 1.0f};
    const Rgba night{0.07f, 0.08f, 0.16f, 1.0f};
    // A gold disc with a dark disc inside it leaves a 4.5 px gold rim.
    logo.PaintBevelled(Mask::Circle(S, S, C, C, 29.5f), gold, 2, 0.35f, 0.45f);
    logo.PaintBevelled(Mask::Circle(S, S, C, C, 25.0f), night, 1, 0.0f, 0.0f);
    // The difference of two circles leaves a ring about 1 px wide.
    logo.Paint(Mask::Circle(S, S, C, C, 22.0f) - Mask::Circle(S, S, C, C, 21.0f), Rgba{0.18f, 0.36f, 0.5f, 1.0f});

    // A flared cross (the "krest") with a warm top-to-bottom gradient.
    const Points arm = {{26.5f, C}, {33.5f, C}, {37.5f, 9.0f}, {22.5f, 9.0f}};
    // `arm` runs from the centre up to y = 9, 7 px wide at the centre and flaring to 15 px at the
    // tip. Its four quarter turns give the four arms.
    Mask cross(S, S);
    for (int turn = 0; turn < 4; ++turn) cross |= Mask::Polygon(S, S, Turned(arm, C, C, turn));
    const Mask rim = cross.Border(1);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            if (!cross.Has(x, y)) continue;
            // t runs from 0 at the top tip (y = 9) to 1 at the bottom tip (60 - 9 = 51), so the
            // gradient spans the whole cross.
            const float t = static_cast<float>(y - 9) / 42.0f;
            Rgba colour = Mixed({1.0f, 0.9f, 0.4f, 1.0f}, {1.0f, 0.3f, 0.45f, 1.0f}, t);
            // Rim pixels with cross pixels both left and above lie on the lower-right edge and are
            // darkened, while the others are lightened: light from the top left.
            if (rim.Has(x, y)) colour = (cross.Has(x - 1, y) && cross.Has(x, y - 1)) ? Scaled(colour, 0.6f) : Mixed(colour, Grey(1.0f), 0.5f);
            logo.Set(x, y, colour);
        }
    // A bright jewel at the crossing.
    logo.PaintBevelled(Mask::Polygon(S, S, {{C, C - 5}, {C + 5, C}, {C, C + 5}, {C - 5, C}}), Rgba{0.85f, 0.97f, 1.0f, 1.0f}, 1, 0.3f, 0.4f);
    return logo;
}

// Eight by eight solid white pixels, with no outline.
Image SpritePictures::Blank() const { return Image(8, 8, Grey(1.0f)); }

} // namespace ContentGen
