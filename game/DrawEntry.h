#pragma once

namespace Dorn {

class cityTile;

// One raised slice of a building: the tile it belongs to and how high it sits
// (1 = the lowest slice, drawn just above the ground).
struct DrawEntry {
    cityTile* tile = nullptr;
    int level = 0;
};

} // namespace Dorn
