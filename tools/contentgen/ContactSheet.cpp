#include "ContactSheet.h"

#include "CityPictures.h"

#include <algorithm>
#include <array>

namespace ContentGen {

namespace {

constexpr int SHEET_WIDTH = 1400;
constexpr int MARGIN = 12;
constexpr int CHECKER = 8;

// Small pictures are shown larger, as they appear when the game scales them;
// large ones (the static) at half size, which keeps the sheet to one screen.
int Enlargement(const Image& picture) {
    const int side = std::max(picture.Width(), picture.Height());
    if (side <= 16) return 8;
    if (side <= 32) return 4;
    if (side <= 64) return 3;
    return 1;
}

Image HalfSize(const Image& picture) {
    Image half(picture.Width() / 2, picture.Height() / 2);
    for (int y = 0; y < half.Height(); ++y)
        for (int x = 0; x < half.Width(); ++x) half.Set(x, y, picture.At(x * 2, y * 2));
    return half;
}

// The road picture and rotation (in quarter turns) for each road kind of the city.
struct RoadKind {
    int picture; // 0 straight, 1 corner, 2 3-way, 3 crossing
    int quarterTurns;
};

} // namespace

void ContactSheet::Add(const Image& picture) {
    if (std::max(picture.Width(), picture.Height()) > 256) {
        entries.push_back(HalfSize(picture));
        return;
    }
    const int scale = Enlargement(picture);
    Image shown(picture.Width() * scale, picture.Height() * scale);
    shown.Blit(picture, 0, 0, scale);
    entries.push_back(shown);
}

void ContactSheet::AddCityPreview(const CityPictures& city) {
    const std::array<Image, 4> roads = {city.RoadStraight(), city.RoadCorner(), city.Road3Way(), city.RoadIntersection()};
    // Kinds 1..11 as the city assigns them: straight 0/90, corners 180/-90/90/0,
    // tees -90/90/0/180, crossing 0.
    const std::array<RoadKind, 12> KINDS = {{{0, 0}, {0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 1}, {1, 0},
                                             {2, 3}, {2, 1}, {2, 0}, {2, 2}, {3, 0}}};
    // A small street map using every kind; 0 = a building roof.
    constexpr int W = 6, H = 5;
    constexpr std::array<std::array<int, W>, H> MAP = {{{3, 1, 9, 1, 1, 4},
                                                        {2, 0, 2, 0, 0, 2},
                                                        {7, 1, 11, 1, 1, 8},
                                                        {2, 0, 2, 0, 0, 2},
                                                        {5, 1, 10, 1, 1, 6}}};
    const Image roof = city.Roof();
    const int tile = CityPictures::TILE;
    Image map(W * tile, H * tile);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int kind = MAP[y][x];
            if (kind == 0) map.Blit(roof, x * tile, y * tile);
            else map.Blit(roads[KINDS[kind].picture].Rotated(KINDS[kind].quarterTurns), x * tile, y * tile);
        }
    entries.push_back(map);
}

bool ContactSheet::Save(const std::string& path) const {
    // Shelf packing: left to right, a new row when the next entry does not fit.
    struct Placement {
        int x, y;
    };
    std::vector<Placement> placements;
    int x = MARGIN, y = MARGIN, rowHeight = 0;
    for (const Image& entry : entries) {
        if (x + entry.Width() + MARGIN > SHEET_WIDTH && x > MARGIN) {
            x = MARGIN;
            y += rowHeight + MARGIN;
            rowHeight = 0;
        }
        placements.push_back({x, y});
        x += entry.Width() + MARGIN;
        rowHeight = std::max(rowHeight, entry.Height());
    }
    Image sheet(SHEET_WIDTH, y + rowHeight + MARGIN, Grey(0.12f));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Image& entry = entries[i];
        for (int py = 0; py < entry.Height(); ++py)
            for (int px = 0; px < entry.Width(); ++px)
                sheet.Set(placements[i].x + px, placements[i].y + py,
                          ((px / CHECKER + py / CHECKER) % 2) ? Grey(0.3f) : Grey(0.22f));
        sheet.Blit(entry, placements[i].x, placements[i].y);
    }
    return sheet.SavePng(path);
}

} // namespace ContentGen
