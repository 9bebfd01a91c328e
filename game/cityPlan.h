#pragma once

#include "Color.h"

#include <array>

namespace Dorn {

// What a city tile is. Roads are 1 to 11 and name the edges their picture
// joins; the kinds between the named ones (36 to 39, 41 to 44, ...) are never
// assigned.
enum tileKind {
    KIND_EMPTY = 0,
    KIND_ROAD_LEFT_RIGHT = 1,
    KIND_ROAD_UP_DOWN = 2,
    KIND_CORNER_RIGHT_DOWN = 3,
    KIND_CORNER_LEFT_DOWN = 4,
    KIND_CORNER_RIGHT_UP = 5,
    KIND_CORNER_LEFT_UP = 6,
    KIND_TEE_RIGHT_UP_DOWN = 7,
    KIND_TEE_LEFT_UP_DOWN = 8,
    KIND_TEE_LEFT_RIGHT_DOWN = 9,
    KIND_TEE_LEFT_RIGHT_UP = 10,
    KIND_CROSSING = 11,
    KIND_PLAZA_FIRST = 12,
    KIND_PLAZA_CENTRE = 16,
    KIND_PLAZA_LAST = 20,
    KIND_BLOCK_FIRST = 21,
    KIND_BLOCK_LAST = 26,
    KIND_PARK_FIRST = 27,
    KIND_PARK_SECOND = 28,
    KIND_PARK_LAST = 29,
    KIND_BUILDING_FIRST = 30,
};

// The layout of one city: kind, height and colour of each of the 32 x 32
// tiles, and the park tile that sits at the world origin.
//
// Generate is a plain function of the engine's random sequence: it needs no
// scene, window or asset, so the generator can be tested over many seeds and
// timed on its own. `city` turns a finished plan into tiles. The draws are
// made in a fixed order (the order of the steps below and, inside each step,
// the order the code reads in), so one seed always yields the same city.
class cityPlan {
public:
    static constexpr int columns = 32;
    static constexpr int rows = 32;
    // The main scene places one enemy base on each of nine distinct crossings.
    static constexpr int kMinimumCrossings = 9;
    // A free area measuring more than this is cut by another road.
    static constexpr int kLargestFreeMeasure = 35;
    static constexpr int kBlockAttempts = 50;
    static constexpr int kParkAttempts = 500;
    static constexpr int kMaximumCuts = 50;

    struct Cell {
        int kind = KIND_EMPTY;
        int levels = 0;
        // White unless the tile is a building.
        Vantor::Color baseColor;
    };

    // tiles[x][y]: column x from the left, row y from the top.
    std::array<std::array<Cell, rows>, columns> tiles;
    // Tile coordinates of the world origin: the park's centre tile.
    int offsetX = 0;
    int offsetY = 0;
    // Times the generator went back to its first step (diagnostics and tests).
    int restarts = 0;

    // Builds a whole city. A bounded search that runs out, or a finished city
    // with fewer than `minimumCrossings` crossings, starts again from the reset
    // with the random sequence continuing, so the result is always playable.
    void Generate(int minimumCrossings = kMinimumCrossings);

    static bool IsRoad(int kind) { return kind >= KIND_ROAD_LEFT_RIGHT && kind <= KIND_CROSSING; }
    static bool IsPark(int kind) { return kind >= KIND_PARK_FIRST && kind <= KIND_PARK_LAST; }
    // The kinds that stand up from the ground: "bldg" tiles, solid to ships and shots.
    static bool IsSolid(int kind);
    // Whether a kind has a picture of its own (0 and the unassigned numbers do not).
    static bool IsAssigned(int kind);

    int Kind(int x, int y) const { return Contains(x, y) ? tiles[x][y].kind : -1; }
    int CountKind(int kind) const;
    static bool Contains(int x, int y) { return x >= 0 && x < columns && y >= 0 && y < rows; }

private:
    // One pass of steps A to I; false when a bounded search ran out.
    bool TryGenerate();

    void Reset();
    void LayBorder();
    void LayRingRoad();
    void LayPlaza();
    bool LayBlock();
    bool BlockFits(int c, int r) const;
    bool LayPark();
    bool ParkFits(int x0, int y0, int x1, int y1) const;
    void LayExitRoads();
    void LayExitRoadsAround(int left, int top, int right, int bottom);
    bool Subdivide();
    void CutFreeArea(int left, int right, int top, int bottom);
    void PlaceBuildings();
    void AutoTile();

    void SetKind(int x, int y, int kind, int levels);
    void CopyTile(int toX, int toY, int fromX, int fromY);
    void MakeBuilding(int x, int y, int size);
    // A straight run of `kind` from (x, y) one step (dx, dy) at a time over empty tiles.
    void RunRoad(int x, int y, int dx, int dy, int kind);
    bool IsEmpty(int x, int y) const { return Kind(x, y) == KIND_EMPTY; }
    bool ColumnHasKind(int x, int kind, int fromRow, int toRow) const;
    bool RowHasKind(int y, int kind, int fromColumn, int toColumn) const;
    // The first tile of `kind` (or of any kind in first..last), rows from the top.
    bool Find(int first, int last, int& x, int& y) const;
};

} // namespace Dorn
