/*
 * Generates a city layout as a grid of cells, each holding a kind, a number of levels and a base
 * colour. Generate repeats TryGenerate, which builds the plan in a fixed order: border buildings,
 * a ring road one tile inside, a randomly placed plaza, a 3 x 2 block and a park whose middle tile
 * becomes the world origin, then straight exit roads, cuts through large free areas and buildings
 * on the land that is left. The block, park and cut steps can fail, and a failure or too few
 * crossings throws the whole attempt away. AutoTile runs after the park, each exit group and each
 * cut, reshaping road tiles to match their road neighbours.
 */
#include "cityPlan.h"

#include "Random.h"

using Vantor::Color;
using Vantor::Random;

namespace Dorn {

namespace {

// The building kinds in the order of their size classes.
constexpr int kBuildingKinds[] = {30, 31, 32, 33, 34, 35, 40, 45, 50, 55, 65, 75, 79, 96, 97};

} // namespace

// Every kind from the first road up to just below the first building kind counts; from there on,
// only the fifteen listed building kinds do.
bool cityPlan::IsAssigned(int kind) {
    if (kind >= KIND_ROAD_LEFT_RIGHT && kind < KIND_BUILDING_FIRST) return true;
    for (int k : kBuildingKinds)
        if (k == kind) return true;
    return false;
}

// Below the first building kind only the plaza centre and the block cells are solid, so roads,
// parks and the other plaza cells are not.
bool cityPlan::IsSolid(int kind) {
    if (kind == KIND_PLAZA_CENTRE) return true;
    if (kind >= KIND_BLOCK_FIRST && kind <= KIND_BLOCK_LAST) return true;
    return kind >= KIND_BUILDING_FIRST && IsAssigned(kind);
}

int cityPlan::CountKind(int kind) const {
    int count = 0;
    for (const auto& column : tiles)
        for (const Cell& cell : column)
            if (cell.kind == kind) ++count;
    return count;
}

// There is no cap on retries: the loop runs until an attempt succeeds with at least
// minimumCrossings crossing tiles, each retry drawing fresh numbers from the engine's random
// sequence, and restarts counts the discarded attempts.
void cityPlan::Generate(int minimumCrossings) {
    restarts = 0;
    while (!TryGenerate() || CountKind(KIND_CROSSING) < minimumCrossings) ++restarts;
}

// Each step tests the tiles laid by the earlier ones, so the block and park keep clear of the
// plaza and ring road, and exits, cuts and buildings only fill what is still empty.
bool cityPlan::TryGenerate() {
    Reset();
    LayBorder();
    LayRingRoad();
    LayPlaza();
    if (!LayBlock()) return false;
    if (!LayPark()) return false;
    LayExitRoads();
    if (!Subdivide()) return false;
    PlaceBuildings();
    return true;
}

// ---- A to D: the fixed frame and the plaza ---------------------------------

void cityPlan::Reset() {
    // Back to white as well: a city discarded for want of crossings has
    // coloured buildings where the next one may lay roads.
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            SetKind(x, y, KIND_EMPTY, 0);
            tiles[x][y].baseColor = Color::white;
        }
}

// The corners are made once, because the side loops cover only rows 1 to rows-2; size 3 gives each
// border building 10 to 29 levels and kind 55, 65 or 75.
void cityPlan::LayBorder() {
    for (int x = 0; x < columns; ++x) {
        MakeBuilding(x, 0, 3);
        MakeBuilding(x, rows - 1, 3);
    }
    for (int y = 1; y < rows - 1; ++y) {
        MakeBuilding(0, y, 3);
        MakeBuilding(columns - 1, y, 3);
    }
}

void cityPlan::LayRingRoad() {
    const int last = columns - 2; // 30: the ring runs one tile inside the border
    SetKind(1, 1, KIND_CORNER_RIGHT_DOWN, 0);
    SetKind(last, 1, KIND_CORNER_LEFT_DOWN, 0);
    SetKind(1, last, KIND_CORNER_RIGHT_UP, 0);
    SetKind(last, last, KIND_CORNER_LEFT_UP, 0);
    for (int x = 2; x < last; ++x) {
        SetKind(x, 1, KIND_ROAD_LEFT_RIGHT, 0);
        SetKind(x, last, KIND_ROAD_LEFT_RIGHT, 0);
    }
    for (int y = 2; y < last; ++y) {
        SetKind(1, y, KIND_ROAD_UP_DOWN, 0);
        SetKind(last, y, KIND_ROAD_UP_DOWN, 0);
    }
}

void cityPlan::LayPlaza() {
    // a and b run from 0 to 18, so the 3 x 3 plaza covers columns a+5..a+7 with its own ring road
    // at a+4..a+8; for a = 18 that ring ends at column 26, well inside the ring road at 30.
    const int a = Random::Next() % 19;
    const int b = Random::Next() % 19;
    for (int x = a + 5; x <= a + 7; ++x)
        for (int y = b + 5; y <= b + 7; ++y) {
            // Cells are numbered column by column: (a+5, b+5) gets the first plaza kind, (a+5,
            // b+6) the second and (a+6, b+5) the fourth.
            int kind = KIND_PLAZA_FIRST + 3 * (x - a - 5) + (y - b - 5);
            SetKind(x, y, kind, kind == KIND_PLAZA_CENTRE ? 2 : 0);
        }
    for (int y = b + 5; y <= b + 7; ++y) {
        SetKind(a + 4, y, KIND_ROAD_UP_DOWN, 0);
        SetKind(a + 8, y, KIND_ROAD_UP_DOWN, 0);
    }
    for (int x = a + 5; x <= a + 7; ++x) {
        SetKind(x, b + 4, KIND_ROAD_LEFT_RIGHT, 0);
        SetKind(x, b + 8, KIND_ROAD_LEFT_RIGHT, 0);
    }
    SetKind(a + 4, b + 4, KIND_CORNER_RIGHT_DOWN, 0);
    SetKind(a + 4, b + 8, KIND_CORNER_RIGHT_UP, 0);
    SetKind(a + 8, b + 4, KIND_CORNER_LEFT_DOWN, 0);
    SetKind(a + 8, b + 8, KIND_CORNER_LEFT_UP, 0);
}

// ---- E: the 3 x 2 block ----------------------------------------------------

bool cityPlan::LayBlock() {
    // c runs from 2 to 26 and r from 0 to 24, so the block's roads reach at most column 29 and row
    // 28; if no attempt fits, the whole plan is restarted.
    for (int attempt = 0; attempt < kBlockAttempts; ++attempt) {
        const int c = Random::Next() % 25 + 2;
        const int r = Random::Next() % 25;
        if (!BlockFits(c, r)) continue;

        // Block kinds count up row by row, left to right, one level each.
        int kind = KIND_BLOCK_FIRST;
        for (int y = r + 2; y <= r + 3; ++y)
            for (int x = c; x <= c + 2; ++x) SetKind(x, y, kind++, 1);

        // Only empty tiles become road, so a road already crossing there is kept and the AutoTile
        // in LayPark later joins the two.
        auto roadIfEmpty = [this](int x, int y, int roadKind) {
            if (IsEmpty(x, y)) SetKind(x, y, roadKind, 0);
        };
        for (int x = c; x <= c + 2; ++x) roadIfEmpty(x, r + 1, KIND_ROAD_LEFT_RIGHT);
        for (int x = c; x <= c + 2; ++x) roadIfEmpty(x, r + 4, KIND_ROAD_LEFT_RIGHT);
        roadIfEmpty(c - 1, r + 2, KIND_ROAD_UP_DOWN);
        roadIfEmpty(c - 1, r + 3, KIND_ROAD_UP_DOWN);
        roadIfEmpty(c + 3, r + 2, KIND_ROAD_UP_DOWN);
        roadIfEmpty(c + 3, r + 3, KIND_ROAD_UP_DOWN);
        roadIfEmpty(c - 1, r + 1, KIND_CORNER_RIGHT_DOWN);
        roadIfEmpty(c - 1, r + 4, KIND_CORNER_RIGHT_UP);
        roadIfEmpty(c + 3, r + 1, KIND_CORNER_LEFT_DOWN);
        roadIfEmpty(c + 3, r + 4, KIND_CORNER_LEFT_UP);
        return true;
    }
    return false;
}

// The block takes columns c..c+2 and rows r+2..r+3; its roads are rows r+1 and
// r+4 and columns c-1 and c+3. The tests keep it clear of the plaza and from
// running alongside other roads too closely.
bool cityPlan::BlockFits(int c, int r) const {
    // The block cells and the row below them, which will carry its lower road, must be empty; the
    // upper road row is tested below.
    for (int x = c; x <= c + 2; ++x)
        for (int y = r + 2; y <= r + 4; ++y)
            if (!IsEmpty(x, y)) return false;

    // Only the last non-empty tile visited decides each of these two flags.
    bool accept = true;
    for (int k = 0; k <= 4; ++k) {
        int above = Kind(c - 1 + k, r + 1);
        if (above != KIND_EMPTY) accept = IsRoad(above);
        int below = Kind(c - 1 + k, r + 4);
        if (below != KIND_EMPTY) accept = !IsRoad(below);
    }
    if (!accept) return false;

    const int sides[4][2] = {{c - 1, r + 2}, {c + 1, r + 2}, {c - 1, r + 3}, {c + 1, r + 3}};
    for (const auto& side : sides) {
        int kind = Kind(side[0], side[1]);
        if (kind != KIND_EMPTY) accept = !IsRoad(kind);
    }
    if (!accept) return false;

    const int lastRow = rows - 1;
    // An up-down straight anywhere in these columns rejects the site; c-3 is skipped when c is
    // below 4, and c+5 when it lies outside the grid.
    for (int x : {c, c + 1, c - 2, c - 3, c + 2, c + 4, c + 5}) {
        if ((x == c - 3 && c < 4) || (x == c + 5 && c + 5 >= columns)) continue;
        if (ColumnHasKind(x, KIND_ROAD_UP_DOWN, 0, lastRow)) return false;
    }
    const int lastColumn = columns - 1;
    // The block's own road rows r+1 and r+4 are not in this list; r-1 is skipped when r is below
    // 2.
    for (int y : {r + 2, r + 3, r, r - 1, r + 5, r + 6}) {
        if ((y == r - 1 && r < 2) || (y == r + 6 && r + 6 >= rows)) continue;
        if (RowHasKind(y, KIND_ROAD_LEFT_RIGHT, 0, lastColumn)) return false;
    }
    return true;
}

// ---- F: the park with the world origin --------------------------------------

bool cityPlan::LayPark() {
    // x0 and y0 run from 2 to 26, and the park is e+10 columns (10 to 13) by f+4 rows (4 or 5).
    // offsetX and offsetY mark its middle tile: x0 = 6 and e = 1 give columns 6..16 and offsetX =
    // 11, the sixth of eleven.
    for (int attempt = 0; attempt < kParkAttempts; ++attempt) {
        const int x0 = Random::Next() % 25 + 2;
        const int y0 = Random::Next() % 25 + 2;
        const int e = Random::Next() % 4;
        const int f = Random::Next() % 2;
        offsetX = (e + 10) / 2 + x0;
        offsetY = (f + 4) / 2 + y0;
        const int x1 = x0 + e + 10;
        const int y1 = y0 + f + 4;
        // The right road column x1 and bottom road row y1 may reach 27 at most, leaving two tiles
        // before the ring road at 30.
        if (x1 + 2 > 29 || y1 + 2 > 29) continue;
        if (!ParkFits(x0, y0, x1, y1)) continue;

        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y) {
                // Each park cell takes one of the three park kinds with about equal chance.
                float p = Random::Percent();
                int kind = p <= 1.0 / 3.0 ? KIND_PARK_FIRST : p <= 2.0 / 3.0 ? KIND_PARK_SECOND : KIND_PARK_LAST;
                SetKind(x, y, kind, 0);
            }
        for (int x = x0; x < x1; ++x) {
            SetKind(x, y0 - 1, KIND_ROAD_LEFT_RIGHT, 0);
            SetKind(x, y1, KIND_ROAD_LEFT_RIGHT, 0);
        }
        // The columns run from y0-1 to y1, so they also lay the four corners, which AutoTile then
        // turns into corner pieces.
        for (int y = y0 - 1; y <= y1; ++y) {
            SetKind(x0 - 1, y, KIND_ROAD_UP_DOWN, 0);
            SetKind(x1, y, KIND_ROAD_UP_DOWN, 0);
        }
        AutoTile();
        return true;
    }
    return false;
}

// The park takes columns x0..x1-1 and rows y0..y1-1; its roads are rows y0-1
// and y1 and columns x0-1 and x1.
bool cityPlan::ParkFits(int x0, int y0, int x1, int y1) const {
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (!IsEmpty(x, y)) return false;

    // Existing road may be crossed by the park's ring; anything else blocks it.
    auto blocksRoad = [this](int x, int y) {
        int kind = Kind(x, y);
        return kind != KIND_EMPTY && !IsRoad(kind);
    };
    for (int x = x0 - 1; x <= x1; ++x)
        if (blocksRoad(x, y0 - 1)) return false;
    for (int x = x0 - 1; x <= x1; ++x)
        if (blocksRoad(x, y1)) return false;
    for (int y = y0; y < y1; ++y)
        if (blocksRoad(x0 - 1, y)) return false;
    for (int y = y0; y < y1; ++y)
        if (blocksRoad(x1, y)) return false;

    // An up-down straight between rows 2 and 28 in any of these columns near the park's sides
    // rejects the site, as it does for the block.
    for (int x : {x0, x0 + 1, x0 - 2, x0 - 3, x1 - 2, x1 - 1, x1 + 1, x1, x1 + 2}) {
        if ((x == x0 - 3 && x0 < 4) || (x == x1 + 2 && x1 + 3 >= columns)) continue;
        if (ColumnHasKind(x, KIND_ROAD_UP_DOWN, 2, 28)) return false;
    }
    for (int y : {y0, y0 + 1, y0 - 2, y0 - 3, y1 - 1, y1 - 2, y1 + 1, y1 + 2}) {
        if ((y == y0 - 3 && y0 < 4) || (y == y1 + 2 && y1 + 3 >= rows)) continue;
        if (RowHasKind(y, KIND_ROAD_LEFT_RIGHT, 2, 28)) return false;
    }
    return true;
}

// ---- G: straight roads out of the plaza, the block and the park -------------

void cityPlan::LayExitRoads() {
    int u = 0, t = 0;
    // Find scans from the top left, so (u, t) is the plaza's top-left cell, (a+5, b+5).
    if (Find(KIND_PLAZA_FIRST, KIND_PLAZA_FIRST, u, t)) {
        // The plaza's ring road spans columns u-1..u+3 and rows t-1..t+3.
        LayExitRoadsAround(u - 1, t - 1, u + 3, t + 3);
        AutoTile();
    }
    int h = 0, o = 0;
    // (h, o) is the block's top-left cell (c, r+2), so its ring spans columns c-1..c+3 and rows
    // r+1..r+4.
    if (Find(KIND_BLOCK_FIRST, KIND_BLOCK_FIRST, h, o)) {
        LayExitRoadsAround(h - 1, o - 1, h + 3, o + 2);
        AutoTile();
    }
    int px = 0, py = 0;
    if (Find(KIND_PARK_FIRST, KIND_PARK_LAST, px, py)) {
        // The park's size is not kept, so fx and gy walk right and down from its top-left cell to
        // the first road, which is its own ring column x1 and row y1.
        int fx = px + 1;
        while (fx < columns - 1 && !IsRoad(Kind(fx, py))) ++fx;
        int gy = py + 1;
        while (gy < rows - 1 && !IsRoad(Kind(px, gy))) ++gy;
        LayExitRoadsAround(px - 1, py - 1, fx, gy);
        AutoTile();
    }
}

// Extends the four sides of a ring road (its corner columns and rows given)
// outwards: each side's row or column continues beyond both corners.
void cityPlan::LayExitRoadsAround(int left, int top, int right, int bottom) {
    RunRoad(left - 1, top, -1, 0, KIND_ROAD_LEFT_RIGHT);
    RunRoad(left - 1, bottom, -1, 0, KIND_ROAD_LEFT_RIGHT);
    RunRoad(right + 1, top, 1, 0, KIND_ROAD_LEFT_RIGHT);
    RunRoad(right + 1, bottom, 1, 0, KIND_ROAD_LEFT_RIGHT);
    RunRoad(left, top - 1, 0, -1, KIND_ROAD_UP_DOWN);
    RunRoad(right, top - 1, 0, -1, KIND_ROAD_UP_DOWN);
    RunRoad(left, bottom + 1, 0, 1, KIND_ROAD_UP_DOWN);
    RunRoad(right, bottom + 1, 0, 1, KIND_ROAD_UP_DOWN);
}

// A run lays road only on empty tiles and stops at the first used one, so an exit ends against a
// road, building or grid edge, and meeting a road gives it a third neighbour that AutoTile turns
// into a tee.
void cityPlan::RunRoad(int x, int y, int dx, int dy, int kind) {
    // Leftward and upward runs never enter column or row 0.
    const int minX = dx < 0 ? 1 : 0;
    const int minY = dy < 0 ? 1 : 0;
    while (x >= minX && y >= minY && Contains(x, y) && IsEmpty(x, y)) {
        SetKind(x, y, kind, 0);
        x += dx;
        y += dy;
    }
}

// ---- H: cutting large free areas with roads ---------------------------------

bool cityPlan::Subdivide() {
    // Each pass cuts the largest free area while it measures more than kLargestFreeMeasure; still
    // exceeding it after kMaximumCuts passes fails the attempt.
    for (int pass = 0; pass < kMaximumCuts; ++pass) {
        int largest = 0;
        int bestLeft = 0, bestRight = 0, bestTop = 0, bestBottom = 0;
        for (int x = 2; x <= 29; ++x)
            for (int y = 2; y <= 29; ++y) {
                if (!IsEmpty(x, y)) continue;
                // The first non-empty tile in each direction; the border always stops the walk.
                int left = x - 1, right = x + 1, top = y - 1, bottom = y + 1;
                while (left >= 0 && IsEmpty(left, y)) --left;
                while (right < columns && IsEmpty(right, y)) ++right;
                while (top >= 0 && IsEmpty(x, top)) --top;
                while (bottom < rows && IsEmpty(x, bottom)) ++bottom;
                // The bounds are the blockers on the cross through (x, y), not a checked
                // rectangle, so the measure exceeds the free span: empty columns 5 to 7 between
                // blockers at 4 and 8 give a width of 4. Ties keep the first tile found.
                int measure = (bottom - top) * (right - left);
                if (measure > largest) {
                    largest = measure;
                    bestLeft = left, bestRight = right, bestTop = top, bestBottom = bottom;
                }
            }
        if (largest > kLargestFreeMeasure) CutFreeArea(bestLeft, bestRight, bestTop, bestBottom);
        AutoTile();
        if (largest <= kLargestFreeMeasure) return true;
    }
    return false;
}

// Cuts across the longer side, near the middle, but moves the cut onto the
// line of a tee that points at the area when one is close, so the cut makes a
// crossing rather than two tees side by side.
void cityPlan::CutFreeArea(int left, int right, int top, int bottom) {
    // A wider area gets an up-down cut at column v; a taller or square one gets a left-right cut
    // at row v.
    if (right - left > bottom - top) {
        const int middle = (left + right) / 2;
        int v = middle;
        // Distances from 2 upwards are tried, right side first: left 4 and right 20 give middle 12
        // and candidates 14, 10, 15, 9, 16, 8, 17, 7; with no tee found the cut stays at 12.
        for (int s = 2; middle + s < right - 2; ++s) {
            if (Kind(middle + s, top - 1) == KIND_TEE_LEFT_RIGHT_UP ||
                Kind(middle + s, bottom + 1) == KIND_TEE_LEFT_RIGHT_DOWN) {
                v = middle + s;
                break;
            }
            if (Kind(middle - s, top - 1) == KIND_TEE_LEFT_RIGHT_UP ||
                Kind(middle - s, bottom + 1) == KIND_TEE_LEFT_RIGHT_DOWN) {
                v = middle - s;
                break;
            }
        }
        // The top tile replaces the road crossed there; auto-tiling makes both ends tees.
        for (int y = top; y < bottom; ++y) SetKind(v, y, KIND_ROAD_UP_DOWN, 0);
    } else {
        const int middle = (top + bottom) / 2;
        int v = middle;
        for (int s = 2; middle + s < bottom - 2; ++s) {
            if (Kind(left - 1, middle + s) == KIND_TEE_LEFT_UP_DOWN ||
                Kind(right + 1, middle + s) == KIND_TEE_RIGHT_UP_DOWN) {
                v = middle + s;
                break;
            }
            if (Kind(left - 1, middle - s) == KIND_TEE_LEFT_UP_DOWN ||
                Kind(right + 1, middle - s) == KIND_TEE_RIGHT_UP_DOWN) {
                v = middle - s;
                break;
            }
        }
        // The left end overwrites the blocker at column left, as the top end does for vertical
        // cuts; the blocker at right is kept.
        for (int x = left; x < right; ++x) SetKind(x, v, KIND_ROAD_LEFT_RIGHT, 0);
    }
}

// ---- I: buildings on the remaining land --------------------------------------

void cityPlan::PlaceBuildings() {
    // Column by column, each still-empty tile starts a square building whose side grows while the
    // tile diagonally beyond its corner is empty.
    for (int x = 2; x <= 29; ++x)
        for (int y = 2; y <= 29; ++y) {
            if (!IsEmpty(x, y)) continue;
            int size = 1;
            while (IsEmpty(x + size, y + size)) ++size;
            MakeBuilding(x, y, size);
            // CopyTile spreads the corner cell's kind, levels and colour over the square, so its
            // other tiles show the same building and are no longer empty when the scan reaches
            // them.
            for (int i = 0; i < size; ++i)
                for (int j = 0; j < size; ++j) CopyTile(x + i, y + j, x, y);
        }
}

void cityPlan::MakeBuilding(int x, int y, int size) {
    Cell& cell = tiles[x][y];
    // A tile's own colour is white until now, so its alpha is 1.
    cell.baseColor = Color::RandomRGB(cell.baseColor.a);
    int kind = cell.kind;
    int levels = cell.levels;
    float p = 0.0f;
    // Size 1 gets 1 or 2 levels, size 2 gets 3 to 14, size 3 gets 10 to 29, size 4 gets 35 to 54
    // and size 5 gets 90 to 109; within each size the thresholds split the kinds evenly.
    switch (size) {
    case 1:
        levels = Random::Next() % 2 + 1;
        p = Random::Percent();
        kind = p <= 0.2f ? 30 : p <= 0.4f ? 31 : p <= 0.6f ? 32 : p <= 0.8f ? 33 : 34;
        break;
    case 2:
        levels = Random::Next() % 12 + 3;
        p = Random::Percent();
        kind = p <= 0.25f ? 35 : p <= 0.5f ? 40 : p <= 0.75f ? 45 : 50;
        break;
    case 3:
        levels = Random::Next() % 20 + 10;
        p = Random::Percent();
        kind = p <= 1.0 / 3.0 ? 55 : p <= 2.0 / 3.0 ? 65 : 75;
        break;
    case 4:
        levels = Random::Next() % 20 + 35;
        p = Random::Percent();
        kind = p <= 0.5f ? 79 : 96;
        break;
    case 5:
        levels = Random::Next() % 20 + 90;
        kind = 97;
        break;
    default:
        break; // only the colour is drawn
    }
    SetKind(x, y, kind, levels);
}

// ---- Tile operations ---------------------------------------------------------

void cityPlan::AutoTile() {
    // Which neighbours are roads, as bits: right 1, left 2, up 4, down 8.
    static constexpr int kKindByNeighbours[16] = {
        0, 0, 0, KIND_ROAD_LEFT_RIGHT,
        0, KIND_CORNER_RIGHT_UP, KIND_CORNER_LEFT_UP, KIND_TEE_LEFT_RIGHT_UP,
        0, KIND_CORNER_RIGHT_DOWN, KIND_CORNER_LEFT_DOWN, KIND_TEE_LEFT_RIGHT_DOWN,
        KIND_ROAD_UP_DOWN, KIND_TEE_RIGHT_UP_DOWN, KIND_TEE_LEFT_UP_DOWN, KIND_CROSSING,
    };
    // The outermost rows and columns are skipped, so every tile tested has four neighbours inside
    // the grid. Example: roads to the left and below give 2 | 8 = 10, a left-down corner.
    for (int x = 1; x <= columns - 2; ++x)
        for (int y = 1; y <= rows - 2; ++y) {
            if (!IsRoad(tiles[x][y].kind)) continue;
            int neighbours = (IsRoad(tiles[x + 1][y].kind) ? 1 : 0) | (IsRoad(tiles[x - 1][y].kind) ? 2 : 0) |
                             (IsRoad(tiles[x][y - 1].kind) ? 4 : 0) | (IsRoad(tiles[x][y + 1].kind) ? 8 : 0);
            int kind = kKindByNeighbours[neighbours];
            // Fewer than two road neighbours: the tile keeps its kind.
            if (kind != 0) SetKind(x, y, kind, 0);
        }
}

// Positions outside the grid are ignored, so callers may reach past the edge; the cell's colour is
// left as it is.
void cityPlan::SetKind(int x, int y, int kind, int levels) {
    if (!Contains(x, y)) return;
    tiles[x][y].kind = kind;
    tiles[x][y].levels = levels;
}

// The whole cell is copied, colour included; only the destination is checked.
void cityPlan::CopyTile(int toX, int toY, int fromX, int fromY) {
    if (!Contains(toX, toY)) return;
    tiles[toX][toY] = tiles[fromX][fromY];
}

// Both bounds are inclusive.
bool cityPlan::ColumnHasKind(int x, int kind, int fromRow, int toRow) const {
    for (int y = fromRow; y <= toRow; ++y)
        if (Kind(x, y) == kind) return true;
    return false;
}

bool cityPlan::RowHasKind(int y, int kind, int fromColumn, int toColumn) const {
    for (int x = fromColumn; x <= toColumn; ++x)
        if (Kind(x, y) == kind) return true;
    return false;
}

// Scanning row by row from the top returns the topmost, then leftmost, cell with a kind in
// first..last; the outputs stay untouched when none matches.
bool cityPlan::Find(int first, int last, int& foundX, int& foundY) const {
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            if (tiles[x][y].kind >= first && tiles[x][y].kind <= last) {
                foundX = x;
                foundY = y;
                return true;
            }
    return false;
}

} // namespace Dorn
