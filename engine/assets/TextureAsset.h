#pragma once

#include "assets/Asset.h"

#include <cstdint>
#include <string>

namespace Vantor {

enum FilterType {
    FILTER_NONE = 0,   // nearest texel
    FILTER_LINEAR = 1, // bilinear, trilinear when minified
};

// An image file decoded to 8-bit RGBA and uploaded once as an OpenGL 2D
// texture. Created only by Assets::RequestTexture, which asks for nearest
// filtering, clamped edges and premultiplied alpha.
class TextureAsset : public Asset {
public:
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t texID = 0;
    bool repeatX = false;
    bool repeatY = false;
    // The colour channels were multiplied by alpha when the pixels were loaded.
    bool premultiplied = false;
    FilterType filter = FILTER_NONE;

    TextureAsset() : Asset(ASSET_TEXTURE) {}
    // Frees the GL texture if the asset is destroyed while still loaded.
    ~TextureAsset() override;

    // False when the file cannot be read or decoded; no GL texture exists then.
    bool Load(const std::string& fullPath, FilterType filter, bool repeatX, bool repeatY, bool premultiply);
    // Loads the same file again with straight alpha (premultiplied becomes false).
    void Reload() override;
    // Deletes the GL texture; safe to call more than once.
    void Unload() override;

    // Multiplies red, green and blue by alpha / 255 (in double precision,
    // truncated toward zero); alpha is left as it is.
    static void PremultiplyAlpha(uint8_t* rgba, size_t pixelCount);
};

} // namespace Vantor
