#pragma once

#include "Color.h"
#include "Entity.h"
#include "Vector2.h"

namespace Vantor {
class RectangleCollider;
class Sprite;
} // namespace Vantor

namespace Dorn {

class city;

// One 128 x 128 square of the city: a road, a plaza, block or park cell, or
// part of a building. Tiles are ordinary entities of the scene that owns them
// (the scene deletes them); they draw the flat ground layer, and the city
// draws the raised slices of the buildings on top.
class cityTile : public Vantor::Entity {
public:
    static constexpr int kSize = 128;

    // What the tile is (see tileKind); 0 = nothing yet.
    int kind = 0;
    // Building height in slices; 0 for everything flat.
    int levels = 0;
    int tileWidth = kSize;
    int tileHeight = kSize;
    // The owning city: it must outlive every update of its tiles.
    city* cityMap = nullptr;
    // The tile's own colour before the city's brightness is applied; white
    // unless the tile is a building.
    Vantor::Color baseColor;
    // 128 x 128, centred on the tile; owned as the entity's collider.
    Vantor::RectangleCollider* rectCollider = nullptr;

    explicit cityTile(city* owner);

    // Takes the city's brightness into the drawing colour and, on a recolour
    // step, rotates the colour channels.
    void Update() override;
    // The ground layer: one quad at the tile's position, no camera follow.
    void Render() override;

    // Drops the tile's tags, takes a fresh copy of its kind's template sprite
    // as its graphic and the kind's tag. Kinds without a template keep the
    // old graphic and get no tag.
    void Refresh();

    // The graphic is always a copy of a template sprite (or nothing yet).
    Vantor::Sprite* GetSprite() const;
    // One quad of the tile's picture: centred on `at`, scaled by `scaleBy`
    // after the sprite's rotation, `grow` times the tile's size.
    void DrawQuad(const Vantor::Vector2& at, const Vantor::Vector2& scaleBy, float grow) const;
};

} // namespace Dorn
