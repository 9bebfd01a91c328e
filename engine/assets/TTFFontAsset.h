#pragma once

#include "assets/FontAsset.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vantor {

// A TrueType font baked once with stb_truetype into a 512 x 512 alpha atlas
// holding characters 32 to 127. Created by Assets::RequestFont at a pixel
// height of 64.
//
// The whole file is read (up to kMaxFileBytes) and must pass a check of its
// table directory and stb_truetype's own initialisation before it is baked:
// stb_truetype trusts the offsets inside a font, so an empty, truncated or
// foreign file handed to it would make it read past the data.
class TTFFontAsset : public FontAsset {
public:
    // One baked character, laid out as stb_truetype's baked record.
    struct Glyph {
        uint16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0; // pixel rectangle in the atlas
        float xoff = 0, yoff = 0;                // pen to top-left corner; yoff < 0 above the baseline
        float xadvance = 0;                      // pen advance
    };

    static constexpr int kFirstChar = 32;
    static constexpr int kGlyphCount = 96; // 32 to 127
    static constexpr long kMaxFileBytes = 32L * 1024 * 1024;

    uint32_t texID = 0;
    // Null while not loaded. Characters that did not fit the atlas keep empty
    // records (no quad, no advance).
    std::unique_ptr<Glyph[]> glyphs;
    float pixelHeight = 0.0f;
    int32_t textureWidth = 512;
    int32_t textureHeight = 512;

    TTFFontAsset() = default;
    ~TTFFontAsset() override;

    // False when the file is missing, empty, larger than kMaxFileBytes or not a
    // usable font; nothing is left allocated then.
    bool Load(const std::string& fullPath, float pixelHeight);
    void Reload() override;
    // Deletes the atlas texture and the glyph table; safe to call more than once.
    void Unload() override;

    // Characters outside 32 to 127 give an empty rectangle at the pen and do
    // not move it.
    void GetGlyphData(char c, float* x, float* y, float* verts, float* texCoords) const override;
    // Both measures skip characters outside 32 to 127, as drawing does.
    float GetTextWidth(const std::string& text) const override;
    float GetTextHeight(const std::string& text) const override;
    uint32_t GetTextureName() const override { return texID; }
};

} // namespace Vantor
