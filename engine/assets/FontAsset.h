#pragma once

#include "assets/Asset.h"

#include <cstdint>
#include <string>

namespace Vantor {

// A font rasterised into a texture atlas. Text is laid out along a baseline
// from a pen position; glyphs above the baseline have negative y.
//
// Rectangles (`verts`, `texCoords`) are four floats: left, top, right, bottom.
class FontAsset : public Asset {
public:
    // For one character with code 32 to 127: the screen rectangle of its glyph
    // for the pen at (*x, *y), the atlas rectangle, and the pen advanced in x.
    virtual void GetGlyphData(char c, float* x, float* y, float* verts, float* texCoords) const = 0;
    // Right edge of the last glyph, measured from the start of the baseline.
    virtual float GetTextWidth(const std::string& text) const = 0;
    // Extent of the glyphs above and below the baseline.
    virtual float GetTextHeight(const std::string& text) const = 0;
    // The atlas texture's GL name (0 when not loaded), for Graphics::BindTexture.
    virtual uint32_t GetTextureName() const = 0;

protected:
    FontAsset() : Asset(ASSET_FONT) {}
};

} // namespace Vantor
