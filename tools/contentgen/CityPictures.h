#pragma once
#include "Image.h"

namespace ContentGen {

// The 128 x 128 city tiles. Roads are drawn at rotation 0 with their openings
// as the city expects (straight: left-right; corner: left-top; 3-way: left,
// right, bottom; crossing: all four); the city turns them by quarter turns.
// Every opening has the same profile, symmetric about the edge's midpoint, so
// roads line up across tile borders in every rotation: asphalt in rows
// (or columns) 36..91, white edge lines at 40-41 and 86-87, and the centre
// line's dashes leaving an 8 px gap at each edge.
class CityPictures {
public:
    static constexpr int TILE = 128;
    static constexpr float ROAD_HALF_WIDTH = 28.0f;

    Image RoadStraight() const;
    Image RoadCorner() const;
    Image Road3Way() const;
    Image RoadIntersection() const;

    Image Plaza() const;    // "yellow.png": golden paving
    Image Block() const;    // "purple.png": a low purple roof
    Image Park() const;     // "green.png": grass and trees
    Image Roof() const;     // "red.png": light roof, darker rim; tinted per building

private:
    struct Openings {
        bool left, top, right, bottom;
    };
    Image Road(Openings openings) const;
};

} // namespace ContentGen
