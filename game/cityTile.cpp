/*
 * Builds each tile's look and colour from its owning city. Refresh copies the city's template
 * sprite for the tile's kind and sets the "road" or "bldg" tag. Update scales the tile's base
 * colour so its brightest channel equals the city's flash level, and on a recolour step it rotates
 * the colour channels. Render and DrawQuad draw the sprite as one textured quad.
 */
#include "cityTile.h"

#include "Graphics.h"
#include "Random.h"
#include "RectangleCollider.h"
#include "city.h"
#include "cityPlan.h"
#include "graphics/Sprite.h"
#include "platform/GLDevice.h"

#include <algorithm>

using namespace Vantor;

namespace Dorn {

cityTile::cityTile(city* owner) : cityMap(owner) {
    rectCollider = new RectangleCollider(static_cast<float>(kSize), static_cast<float>(kSize));
    SetCollider(rectCollider);
}

Sprite* cityTile::GetSprite() const { return static_cast<Sprite*>(graphic); }

void cityTile::Refresh() {
    tags.clear();
    const Sprite* sample = cityMap ? cityMap->Template(kind) : nullptr;
    // Tags are already cleared, so a kind with no template keeps its old graphic but loses its
    // tags.
    if (!sample) return;
    // The old graphic is deleted before the new copy takes its place.
    delete graphic;
    graphic = new Sprite(*sample);
    if (cityPlan::IsRoad(kind)) AddTag("road");
    if (cityPlan::IsSolid(kind)) AddTag("bldg");
}

void cityTile::Update() {
    Entity::Update();

    // The brightest channel lands exactly on the city's flash level.
    float brightest = std::max({baseColor.r, baseColor.g, baseColor.b});
    float flash = cityMap ? cityMap->flash : 0.0f;
    // A black base colour stays black instead of dividing by zero.
    float factor = brightest > 0.0f ? flash / brightest : 0.0f;
    color = Color(baseColor.r * factor, baseColor.g * factor, baseColor.b * factor, baseColor.a);

    if (cityMap && cityMap->recolour) {
        Color c = baseColor;
        // Both choices only move the channels around, so the brightest value and next frame's
        // factor stay the same.
        if (Random::Percent() <= 0.5f)
            baseColor = Color(c.g, c.b, c.r, c.a);
        else
            baseColor = Color(c.b, c.r, c.g, c.a);
    }
}

void cityTile::Render() {
    const Sprite* sprite = GetSprite();
    DrawQuad(position, sprite ? sprite->scale : Vector2::one, 1.0f);
}

void cityTile::DrawQuad(const Vector2& at, const Vector2& scaleBy, float grow) const {
    Graphics& graphics = *Graphics::instance;
    GLDevice& gl = Graphics::Device();
    const Sprite* sprite = GetSprite();
    // Translate, rotate and scale apply only until the matching PopMatrix, so they do not carry
    // over to later draws.
    gl.PushMatrix();
    graphics.Translate(at);
    graphics.Rotate(sprite ? sprite->rotation : 0.0f, 0.0f, 0.0f, 1.0f);
    graphics.Scale(scaleBy);
    graphics.BindTexture(sprite ? sprite->texture : static_cast<const TextureAsset*>(nullptr));
    if (sprite) graphics.SetBlend(sprite->blend);
    graphics.SetColor(color);
    graphics.RenderQuad(tileWidth * grow, tileHeight * grow, sprite ? sprite->textureOffset : Vector2::zero,
                        sprite ? sprite->textureScale : Vector2::one, Vector2::zero);
    gl.PopMatrix();
}

} // namespace Dorn
