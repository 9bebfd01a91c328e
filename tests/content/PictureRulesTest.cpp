// The pictures fit the way the game draws them: sizes and anchor points of
// the ship and the base, the menu's logo and pads inside the menu canvas,
// road openings on the right edges with one profile that lines up in every
// rotation, light tintable greys, and lively static.
#include "ContentFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace ContentFixtures;

namespace {

bool IsGrey(const Picture& p, int x, int y) {
    const uint8_t* c = p.At(x, y);
    return std::abs(c[0] - c[1]) <= 2 && std::abs(c[1] - c[2]) <= 2;
}

bool OpaqueNear(const Picture& p, double cx, double cy, int radius) {
    for (int y = static_cast<int>(cy) - radius; y <= static_cast<int>(cy) + radius; ++y)
        for (int x = static_cast<int>(cx) - radius; x <= static_cast<int>(cx) + radius; ++x)
            if (x >= 0 && y >= 0 && x < p.width && y < p.height && p.Alpha(x, y) > 128) return true;
    return false;
}

// An edge of a square tile read clockwise around the tile (top left to right,
// right top to bottom, bottom right to left, left bottom to top), two pixels
// deep, as brightness. Reading clockwise makes an edge's profile the same after
// the tile is turned by quarter turns.
enum Edge { TOP, RIGHT, BOTTOM, LEFT };
const char* EDGE_NAMES[] = {"top", "right", "bottom", "left"};

struct EdgePixel {
    double luma;
    int alpha;
};

std::vector<EdgePixel> EdgeProfile(const Picture& p, Edge edge, int depth) {
    const int n = p.width;
    std::vector<EdgePixel> profile;
    for (int i = 0; i < n; ++i) {
        int x = 0, y = 0;
        switch (edge) {
        case TOP: x = i, y = depth; break;
        case RIGHT: x = n - 1 - depth, y = i; break;
        case BOTTOM: x = n - 1 - i, y = n - 1 - depth; break;
        case LEFT: x = depth, y = n - 1 - i; break;
        }
        profile.push_back({p.Luma(x, y), p.Alpha(x, y)});
    }
    return profile;
}

// Dark, opaque: road surface rather than pavement, curb or markings.
bool IsAsphalt(const EdgePixel& e) { return e.alpha > 200 && e.luma < 0.5; }

} // namespace

TEST(Pictures, ShipPointsUpWithGunsAndNozzlesWhereTheShipExpectsThem) {
    const Picture ship = LoadPicture("ship.png");
    ASSERT_TRUE(ship.Loaded());
    EXPECT_GE(ship.width, 28);
    EXPECT_LE(ship.width, 40);
    EXPECT_GE(ship.height, 28);
    EXPECT_LE(ship.height, 40);
    const double cx = ship.width / 2.0, cy = ship.height / 2.0;

    // The nose: the topmost opaque pixel is on the centre line.
    int noseRow = -1, noseColumn = -1;
    for (int y = 0; y < ship.height && noseRow < 0; ++y)
        for (int x = 0; x < ship.width; ++x)
            if (ship.Alpha(x, y) > 128) {
                noseRow = y, noseColumn = x;
                break;
            }
    ASSERT_GE(noseRow, 0);
    EXPECT_LE(std::fabs(noseColumn + 0.5 - cx), 2.0) << "the nose is off the centre line";
    EXPECT_LT(noseRow, cy - 10) << "the nose should reach past the collider (radius 10)";

    // Picture coordinates of the ship's own points (x right, y down, forward = up).
    struct Point {
        const char* what;
        double x, y;
    } points[] = {
        {"left gun", cx - 14, cy - 1},      {"right gun", cx + 14, cy - 1},
        {"left nozzle", cx - 8, cy + 14},   {"right nozzle", cx + 8, cy + 14},
        {"main nozzle", cx, cy + 15.5},
    };
    for (const Point& p : points) EXPECT_TRUE(OpaqueNear(ship, p.x, p.y, 2)) << p.what << " has no hull under it";

    // The collider (radius 10) is mostly covered by the hull.
    int inside = 0, covered = 0;
    for (int y = 0; y < ship.height; ++y)
        for (int x = 0; x < ship.width; ++x)
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= 10.0) {
                ++inside;
                covered += ship.Alpha(x, y) > 128;
            }
    EXPECT_GT(covered, inside / 2);

    // Mirror symmetric, so the two guns and thrusters look alike.
    for (int y = 0; y < ship.height; ++y)
        for (int x = 0; x < ship.width / 2; ++x)
            ASSERT_EQ(ship.Alpha(x, y) > 128, ship.Alpha(ship.width - 1 - x, y) > 128) << x << "," << y;
}

TEST(Pictures, BaseLeavesItsWheelsVisibleAndCarriesItsTurrets) {
    const Picture base = LoadPicture("/base/base.png");
    ASSERT_TRUE(base.Loaded());
    ASSERT_EQ(base.width, base.height);
    // Drawn 128 x 128: a base unit is width / 128 pixels of the picture.
    const double unit = base.width / 128.0, c = base.width / 2.0;
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            SCOPED_TRACE(testing::Message() << "corner " << sx << "," << sy);
            // The wheels (28 x 28 at (+-48, +-48)) are drawn under the body: their
            // outer parts must not be hidden by it.
            const int x = static_cast<int>(c + sx * 57 * unit), y = static_cast<int>(c + sy * 57 * unit);
            EXPECT_LT(base.Alpha(x, y), 16);
        }
    for (auto [tx, ty] : {std::pair{-30, -34}, {30, -34}, {-30, 26}, {30, 26}})
        EXPECT_GT(base.Alpha(static_cast<int>(c + tx * unit), static_cast<int>(c + ty * unit)), 200)
            << "no body under the turret at " << tx << "," << ty;

    const Picture wheel = LoadPicture("/base/wheel.png");
    ASSERT_TRUE(wheel.Loaded());
    EXPECT_EQ(wheel.width, wheel.height) << "drawn 28 x 28";

    const Picture turret = LoadPicture("/base/turret.png");
    ASSERT_TRUE(turret.Loaded());
    EXPECT_NEAR(static_cast<double>(turret.width) / turret.height, 12.0 / 20.0, 0.02) << "drawn 12 x 20";
    // The barrel points up: the top row is narrower than the widest row.
    auto rowWidth = [&](int y) {
        int count = 0;
        for (int x = 0; x < turret.width; ++x) count += turret.Alpha(x, y) > 128;
        return count;
    };
    int widest = 0;
    for (int y = 0; y < turret.height; ++y) widest = std::max(widest, rowWidth(y));
    EXPECT_GT(rowWidth(0), 0);
    EXPECT_LT(rowWidth(0) * 2, widest);
}

TEST(Pictures, MenuLogoAndPadsFitTheMenuCanvas) {
    const Picture logo = LoadPicture("logo.png");
    ASSERT_TRUE(logo.Loaded());
    // Drawn at its own size centred at (-224, 96); the visible canvas of the
    // first window is x -256..256, y -160..128.
    EXPECT_GE(-224 - logo.width / 2.0, -256.0);
    EXPECT_LE(-224 + logo.width / 2.0, 256.0);
    EXPECT_GE(96 - logo.height / 2.0, -160.0);
    EXPECT_LE(96 + logo.height / 2.0, 128.0);
    int opaque = 0;
    for (int y = 0; y < logo.height; ++y)
        for (int x = 0; x < logo.width; ++x) opaque += logo.Alpha(x, y) > 128;
    EXPECT_GT(opaque, logo.width * logo.height / 3) << "a logo should be more than a speck";

    const Picture platform = LoadPicture("platform.png");
    ASSERT_TRUE(platform.Loaded());
    // Drawn three times larger with 96 px between pad centres: neighbours must not touch.
    EXPECT_LE(platform.width, 30);
    EXPECT_LT(platform.height * 3, 90) << "the pad would reach its label 90 px above";
}

TEST(Pictures, BlankIsPlainWhite) {
    const Picture blank = LoadPicture("blank.png");
    ASSERT_TRUE(blank.Loaded());
    for (int y = 0; y < blank.height; ++y)
        for (int x = 0; x < blank.width; ++x)
            for (int c = 0; c < 4; ++c) ASSERT_EQ(blank.At(x, y)[c], 255);
}

TEST(Pictures, TintedPicturesAreLightGreys) {
    // The game multiplies these by random colours and beat flashes: colour of
    // their own would muddy the tint, and darkness would swallow it.
    for (const char* name : {"ship.png", "/base/base.png", "/base/wheel.png", "/base/turret.png", "platform.png", "red.png"}) {
        SCOPED_TRACE(name);
        const Picture p = LoadPicture(name);
        ASSERT_TRUE(p.Loaded());
        double sum = 0.0, brightest = 0.0;
        int opaque = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                if (p.Alpha(x, y) < 128) continue;
                ASSERT_TRUE(IsGrey(p, x, y)) << x << "," << y;
                sum += p.Luma(x, y);
                brightest = std::max(brightest, p.Luma(x, y));
                ++opaque;
            }
        ASSERT_GT(opaque, 0);
        EXPECT_GT(sum / opaque, 0.4);
        EXPECT_GT(brightest, 0.85);
    }
}

TEST(Pictures, RoofIsLightWithADarkerRim) {
    const Picture roof = LoadPicture("red.png");
    ASSERT_TRUE(roof.Loaded());
    ASSERT_EQ(roof.width, roof.height);
    const int n = roof.width, rim = n / 32;
    double rimSum = 0.0, middleSum = 0.0;
    int rimCount = 0, middleCount = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            ASSERT_EQ(roof.Alpha(x, y), 255) << "roof slices must hide the ones below";
            const int fromEdge = std::min({x, y, n - 1 - x, n - 1 - y});
            if (fromEdge < rim) rimSum += roof.Luma(x, y), ++rimCount;
            if (fromEdge >= n / 4) middleSum += roof.Luma(x, y), ++middleCount;
        }
    EXPECT_GT(middleSum / middleCount, 0.8);
    EXPECT_GT(middleSum / middleCount - rimSum / rimCount, 0.15);
}

TEST(Pictures, RoadsOpenOnTheirEdgesWithOneProfileThatLinesUpInEveryRotation) {
    // Openings at rotation 0, as the city's road kinds expect them.
    const std::map<std::string, std::vector<Edge>> openings = {
        {"roadStraight.png", {LEFT, RIGHT}},
        {"roadCorner.png", {LEFT, TOP}},
        {"road3way.png", {LEFT, RIGHT, BOTTOM}},
        {"roadIntersection.png", {LEFT, TOP, RIGHT, BOTTOM}},
    };
    std::vector<EdgePixel> canonical;
    for (const auto& [name, open] : openings) {
        const Picture road = LoadPicture(name);
        ASSERT_TRUE(road.Loaded()) << name;
        ASSERT_EQ(road.width, road.height) << name;
        const int n = road.width;
        for (Edge edge : {TOP, RIGHT, BOTTOM, LEFT}) {
            SCOPED_TRACE(testing::Message() << name << " " << EDGE_NAMES[edge] << " edge");
            const bool shouldOpen = std::find(open.begin(), open.end(), edge) != open.end();
            for (int depth = 0; depth < 2; ++depth) {
                const std::vector<EdgePixel> profile = EdgeProfile(road, edge, depth);
                int asphaltInMiddle = 0, asphaltOutside = 0;
                for (int i = 0; i < n; ++i) {
                    const bool middle = i >= n * 0.3 && i < n * 0.7;
                    if (IsAsphalt(profile[i])) (middle ? asphaltInMiddle : asphaltOutside)++;
                }
                if (!shouldOpen) {
                    EXPECT_EQ(asphaltInMiddle + asphaltOutside, 0) << "road surface on a closed edge";
                    continue;
                }
                EXPECT_GT(asphaltInMiddle, n * 0.4 * 0.5) << "no road opening";
                EXPECT_LT(asphaltOutside, n / 16) << "road wider than its band";
                // Symmetric about the edge's midpoint, and the same on every open
                // edge of every road: then any two openings meet exactly, in any rotation.
                for (int i = 0; i < n / 2; ++i)
                    ASSERT_NEAR(profile[i].luma, profile[n - 1 - i].luma, 0.1) << "asymmetric at " << i;
                if (depth != 0) continue;
                if (canonical.empty()) canonical = profile;
                for (int i = 0; i < n; ++i)
                    ASSERT_NEAR(profile[i].luma, canonical[i].luma, 0.1) << "profile differs at " << i;
            }
        }
    }
}

TEST(Pictures, StaticFramesAreGreyScanLinedNoiseDifferentEachFrame) {
    std::vector<std::string> names;
    for (const std::string& name : PictureNames())
        if (name.find("static") != std::string::npos) names.push_back(name);
    ASSERT_EQ(names.size(), 13u);
    std::vector<Picture> frames;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Picture frame = LoadPicture(name);
        ASSERT_TRUE(frame.Loaded());
        ASSERT_EQ(frame.width, frame.height);
        EXPECT_EQ(640 % frame.width, 0) << "stretched to 640 x 640: whole-pixel scaling keeps the noise even";
        double sum = 0.0, sumSquares = 0.0, evenRows = 0.0, oddRows = 0.0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                ASSERT_TRUE(IsGrey(frame, x, y));
                ASSERT_EQ(frame.Alpha(x, y), 255);
                const double l = frame.Luma(x, y);
                sum += l, sumSquares += l * l;
                (y % 2 ? oddRows : evenRows) += l;
            }
        const double count = static_cast<double>(frame.width) * frame.height;
        const double mean = sum / count, deviation = std::sqrt(sumSquares / count - mean * mean);
        EXPECT_GT(mean, 0.2);
        EXPECT_LT(mean, 0.75);
        EXPECT_GT(deviation, 0.1) << "too flat for snow";
        EXPECT_GT(std::fabs(evenRows - oddRows) / (count / 2), 0.04) << "no scan lines";
        frames.push_back(std::move(frame));
    }
    for (size_t a = 0; a < frames.size(); ++a)
        for (size_t b = a + 1; b < frames.size(); ++b) {
            if (frames[a].width != frames[b].width) continue;
            size_t differing = 0;
            for (size_t i = 0; i < frames[a].rgba.size(); i += 4) differing += frames[a].rgba[i] != frames[b].rgba[i];
            EXPECT_GT(differing, frames[a].rgba.size() / 8) << names[a] << " and " << names[b] << " are alike";
        }
}
