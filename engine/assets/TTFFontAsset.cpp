/*
 * Reads a TrueType file into memory, checks that its table directory and the tables stb_truetype
 * indexes into lie inside the bytes, bakes characters 32 to 127 into a one-byte-per-texel atlas
 * and uploads it as a GL alpha texture. The baked records are copied into `glyphs`, which
 * GetGlyphData turns into a screen quad and atlas rectangle for a pen position; GetTextWidth and
 * GetTextHeight run that same layout to measure. Binding and unbinding go through Graphics so its
 * bound-texture record matches GL. Unload clears both the glyph table and the texture name, and
 * Reload is Unload followed by Load.
 */
#include "assets/TTFFontAsset.h"

#include "Graphics.h"
#include "platform/GLDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stb_truetype.h>
#include <vector>

namespace Vantor {

namespace {

// Glyph is filled field by field from stbtt_bakedchar; the size check catches a layout change in
// either record.
static_assert(sizeof(TTFFontAsset::Glyph) == sizeof(stbtt_bakedchar), "glyph records mirror stb_truetype's");

using Bytes = std::vector<unsigned char>;

// Reads the whole file. Empty files and files above `maxBytes` are refused
// before anything is allocated.
bool ReadWholeFile(const std::string& path, long maxBytes, Bytes& out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    // `size > 0` refuses both an empty file and ftell's -1 failure, and the cap is checked before
    // resize allocates.
    bool ok = size > 0 && size <= maxBytes && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(static_cast<size_t>(size));
        ok = std::fread(out.data(), 1, out.size(), file) == out.size();
    }
    std::fclose(file);
    return ok;
}

// Big-endian reads with the bounds the font's own offsets cannot be trusted to keep.
class FontReader {
public:
    explicit FontReader(const Bytes& data) : data(data) {}

    // Offsets and lengths come from 32-bit reads, so their sum cannot overflow 64 bits.
    bool Has(uint64_t offset, uint64_t length) const { return offset + length <= data.size(); }
    // A read past the end yields 0 instead of touching memory.
    uint32_t U16(uint64_t at) const { return Has(at, 2) ? (data[at] << 8) | data[at + 1] : 0; }
    uint32_t U32(uint64_t at) const { return Has(at, 4) ? (U16(at) << 16) | U16(at + 2) : 0; }

    struct Table {
        uint64_t offset = 0;
        uint64_t length = 0;
        bool present = false;
    };

    // Directory records are 16 bytes from offset 12: tag, checksum, offset at +8, length at +12.
    // Called only after the directory has been checked to lie inside the data.
    Table Find(const char tag[4]) const {
        uint32_t count = U16(4);
        for (uint32_t i = 0; i < count; ++i) {
            uint64_t record = 12 + 16ull * i;
            if (std::memcmp(&data[record], tag, 4) == 0) return {U32(record + 8), U32(record + 12), true};
        }
        return {};
    }

private:
    const Bytes& data;
};

// A plain TrueType file (outlines in 'glyf') whose table directory and the
// tables that initialisation and baking index into lie inside the data.
// Checks what stb_truetype would otherwise read unchecked; the glyph outlines
// themselves are still trusted, which is fine for content shipped with the game.
bool HasIntactTrueTypeLayout(const Bytes& data) {
    FontReader font(data);
    uint32_t version = font.U32(0);
    // Anything else, including font collections and CFF outlines, is refused.
    if (version != 0x00010000u && version != 0x74727565u /* 'true' */) return false;
    uint32_t tableCount = font.U16(4);
    // For example 10 tables need bytes 12 to 172.
    if (!font.Has(12, 16ull * tableCount)) return false;
    for (uint32_t i = 0; i < tableCount; ++i) {
        uint64_t record = 12 + 16ull * i;
        if (!font.Has(font.U32(record + 8), font.U32(record + 12))) return false;
    }

    FontReader::Table head = font.Find("head"), hhea = font.Find("hhea"), maxp = font.Find("maxp");
    FontReader::Table cmap = font.Find("cmap"), hmtx = font.Find("hmtx"), loca = font.Find("loca");
    FontReader::Table glyf = font.Find("glyf");
    if (!head.present || !hhea.present || !maxp.present || !cmap.present || !hmtx.present || !loca.present ||
        !glyf.present)
        return false;
    // Each minimum covers the last field read below: hhea's count at 34 needs 36 bytes, maxp's
    // glyph count at 4 needs 6.
    if (head.length < 54 || hhea.length < 36 || maxp.length < 6 || cmap.length < 4) return false;

    uint32_t encodings = font.U16(cmap.offset + 2);
    // A 4-byte header then 8-byte encoding records, so 3 encodings need 28 bytes.
    if (cmap.length < 4 + 8ull * encodings) return false;
    for (uint32_t i = 0; i < encodings; ++i) {
        // The subtable offset sits at +4 in each record and counts from the start of cmap; at
        // least its 4-byte header must fit.
        uint64_t subtable = font.U32(cmap.offset + 4 + 8ull * i + 4);
        if (subtable + 4 > cmap.length) return false;
    }

    uint32_t hMetrics = font.U16(hhea.offset + 34);
    // Each long metric is 4 bytes; a count of zero is refused as well.
    if (hMetrics == 0 || hmtx.length < 4ull * hMetrics) return false;

    uint32_t glyphCount = font.U16(maxp.offset + 4);
    bool longOffsets = font.U16(head.offset + 50) != 0;
    uint64_t entrySize = longOffsets ? 4 : 2;
    // loca holds glyphCount + 1 entries, so 100 glyphs in the short format need 202 bytes.
    if (loca.length < entrySize * (glyphCount + 1ull)) return false;
    for (uint32_t g = 0; g <= glyphCount; ++g) {
        uint64_t at = loca.offset + entrySize * g;
        // The short format stores half the offset.
        uint64_t glyphOffset = longOffsets ? font.U32(at) : font.U16(at) * 2ull;
        if (glyphOffset > glyf.length) return false;
    }

    stbtt_fontinfo info;
    // stb_truetype's own initialisation must also accept the data.
    return stbtt_InitFont(&info, data.data(), 0) != 0;
}

} // namespace

TTFFontAsset::~TTFFontAsset() { Unload(); }

bool TTFFontAsset::Load(const std::string& fullPath, float height) {
    // Stored before any check can fail, so Reload retries the same file and height.
    filename = fullPath;
    pixelHeight = height;

    Bytes data;
    // Every refusal comes before any GL work, so no texture name is left behind.
    if (!ReadWholeFile(fullPath, kMaxFileBytes, data) || !HasIntactTrueTypeLayout(data)) return false;
    if (!Graphics::instance) return false;

    // Characters that do not fit the atlas are left as empty records.
    stbtt_bakedchar baked[kGlyphCount] = {};
    // 512 x 512 gives 262144 bytes, one per texel.
    Bytes bitmap(static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight));
    stbtt_BakeFontBitmap(data.data(), 0, pixelHeight, bitmap.data(), textureWidth, textureHeight, kFirstChar,
                         kGlyphCount, baked);
    glyphs = std::make_unique<Glyph[]>(kGlyphCount);
    for (int i = 0; i < kGlyphCount; ++i) {
        const stbtt_bakedchar& b = baked[i];
        glyphs[i] = {b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance};
    }

    GLDevice& gl = Graphics::Device();
    GLuint name = 0;
    gl.GenTexture(&name);
    // Kept before binding so the asset carries its name from here on.
    texID = name;
    // Through Graphics, so that its record of the bound texture stays true.
    Graphics::instance->BindTexture(this);
    // GL_ALPHA matches the one-byte texels; 512-byte rows keep the default unpack alignment of 4.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, textureWidth, textureHeight, GL_ALPHA, GL_UNSIGNED_BYTE,
                  bitmap.data());
    gl.TexParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return true;
}

void TTFFontAsset::Reload() {
    Unload();
    // Load's result is dropped; on failure glyphs stays null and texID 0, so GetGlyphData returns
    // empty quads.
    Load(filename, pixelHeight);
}

void TTFFontAsset::Unload() {
    glyphs.reset();
    if (texID == 0) return;
    if (Graphics::instance) {
        // The record must not keep a deleted name that GL may hand out again.
        if (Graphics::instance->boundTexture == texID)
            Graphics::instance->BindTexture(static_cast<const FontAsset*>(nullptr));
        Graphics::Device().DeleteTexture(texID);
    }
    // Cleared even without Graphics, so a later Unload does nothing.
    texID = 0;
}

void TTFFontAsset::GetGlyphData(char c, float* x, float* y, float* verts, float* texCoords) const {
    // Through signed char, bytes 128 to 255 become negative and fall outside the range.
    int code = static_cast<signed char>(c);
    if (!glyphs || code < kFirstChar || code >= kFirstChar + kGlyphCount) {
        verts[0] = verts[2] = *x;
        verts[1] = verts[3] = *y;
        texCoords[0] = texCoords[1] = texCoords[2] = texCoords[3] = 0.0f;
        return;
    }
    const Glyph& g = glyphs[code - kFirstChar];
    float ipw = 1.0f / static_cast<float>(textureWidth);
    float iph = 1.0f / static_cast<float>(textureHeight);

    // Rounded to the nearest pixel: a pen x of 10.3 with xoff 1.4 gives floor(12.2) = 12.
    int rx = static_cast<int>(std::floor(*x + g.xoff + 0.5f));
    int ry = static_cast<int>(std::floor(*y + g.yoff + 0.5f));
    verts[0] = static_cast<float>(rx);
    verts[1] = static_cast<float>(ry);
    // The quad has the atlas rectangle's size, so screen pixels map 1:1 to texels.
    verts[2] = static_cast<float>(rx + g.x1 - g.x0);
    verts[3] = static_cast<float>(ry + g.y1 - g.y0);
    texCoords[0] = g.x0 * ipw;
    texCoords[1] = g.y0 * iph;
    texCoords[2] = g.x1 * ipw;
    texCoords[3] = g.y1 * iph;
    *x += g.xadvance;
}

namespace {
// Only a lower bound is needed: as signed char the code cannot exceed 127.
bool IsBakedCharacter(char c) { return static_cast<signed char>(c) >= TTFFontAsset::kFirstChar; }
} // namespace

float TTFFontAsset::GetTextWidth(const std::string& text) const {
    float x = 0.0f, y = 0.0f, result = 0.0f;
    float verts[4], texCoords[4];
    for (char c : text) {
        if (!IsBakedCharacter(c)) continue;
        GetGlyphData(c, &x, &y, verts, texCoords);
        // The right edge of the last glyph, not the pen after it; an empty string gives 0.
        result = verts[2];
    }
    return result;
}

float TTFFontAsset::GetTextHeight(const std::string& text) const {
    float top = 0.0f, bottom = 0.0f;
    float verts[4], texCoords[4];
    for (char c : text) {
        if (!IsBakedCharacter(c)) continue;
        // Each glyph is placed at the origin, so only its vertical extent counts.
        float x = 0.0f, y = 0.0f;
        GetGlyphData(c, &x, &y, verts, texCoords);
        top = std::min(top, verts[1]);
        bottom = std::max(bottom, verts[3]);
    }
    // Both bounds start at 0, so the baseline is always inside: yoff -40 and a 50-pixel glyph give
    // top -40, bottom 10, height 50.
    return bottom - top;
}

} // namespace Vantor
