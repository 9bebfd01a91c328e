#pragma once

#include "Graphics.h"
#include "Vector2.h"
#include "graphics/Graphic.h"

#include <string>

namespace Vantor {

class TextureAsset;

// One textured rectangle of `width` x `height` local units centred on its
// entity's origin. Holds one reference to its texture, given back when the
// sprite is destroyed; without a texture (missing or undecodable image) it
// draws an untextured rectangle in the entity's colour.
class Sprite : public Graphic {
public:
    // One reference held; may be null.
    TextureAsset* texture = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    // The texture region shown: its top-left corner and its extent.
    Vector2 textureOffset;
    Vector2 textureScale = Vector2(1.0f, 1.0f);
    // Translation before rotation: x is added, y is subtracted.
    Vector2 offset;
    Vector2 scale = Vector2(1.0f, 1.0f);
    int blend = BLEND_ALPHA;

    // A width or height of -1 takes the image's own pixel size for both.
    explicit Sprite(const std::string& filename, float width = -1.0f, float height = -1.0f);
    // Shares the texture and takes a reference of its own.
    Sprite(const Sprite& other);
    Sprite& operator=(const Sprite&) = delete;
    ~Sprite() override;

    // Follows the texture's alpha: premultiplied images draw with
    // BLEND_PREMULTIPLIED, straight ones with BLEND_ALPHA.
    void Update() override;
    void Render(Entity* entity) override;
    // The texture's pixel size (not the drawn size); untouched without a texture.
    void GetWidthHeight(int* width, int* height) override;
};

} // namespace Vantor
