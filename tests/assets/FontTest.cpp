// Baked TrueType fonts: the atlas, glyph placement on the baseline, text
// measuring, and drawing a string as one batch of quads.
#include "AssetFixtures.h"

#include "Graphics.h"
#include "assets/TTFFontAsset.h"

#include <cmath>

using namespace Vantor;
using namespace assettest;

namespace {

class FontTest : public AssetTest {
protected:
    // The request may fail, so each test asserts that font is not null before using it.
    FontTest() {
        content.CopyFrom(kFontFile, "font.ttf");
        font = static_cast<TTFFontAsset*>(assets.RequestFont("font.ttf"));
    }

    struct Glyph {
        float verts[4], texCoords[4], penAfter;
    };
    // GetGlyphData advances x by the glyph's advance and leaves y alone, so from pen 0, penAfter
    // equals the advance. verts hold left, top, right and bottom.
    Glyph GlyphAtPenZero(char c) {
        Glyph g;
        float x = 0, y = 0;
        font->GetGlyphData(c, &x, &y, g.verts, g.texCoords);
        EXPECT_EQ(y, 0.0f);
        g.penAfter = x;
        return g;
    }

    TTFFontAsset* font = nullptr;
    FontMetrics metrics{kFontFile};
};

// Baking snaps rectangles to whole pixels and pads them by a pixel of
// antialiasing, so placements are compared to the outline within this.
constexpr float kPixelSlack = 1.5f;

TEST_F(FontTest, FontIsBakedIntoA512AlphaAtlasWithoutMipmaps) {
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->type, ASSET_FONT);
    EXPECT_EQ(font->pixelHeight, 64.0f);
    const RecordingDevice::Upload* atlas = gl->LastUploadOf(font->texID);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->internalFormat, GL_ALPHA);
    EXPECT_EQ(atlas->format, GL_ALPHA);
    EXPECT_EQ(atlas->width, 512);
    EXPECT_EQ(atlas->height, 512);
    EXPECT_EQ(gl->parameters[font->texID][GL_TEXTURE_MIN_FILTER], GL_LINEAR);
    // No mipmaps are generated for the atlas.
    EXPECT_EQ(gl->Count(HeadlessGLDevice::GENERATE_MIPMAP), 0);

    // Every visible character made it into the atlas, with ink where its rectangle is.
    for (char c = '!'; c <= '~'; ++c) {
        SCOPED_TRACE(std::string(1, c));
        // Glyphs are stored from the space character onwards, so the index is c - 32.
        const TTFFontAsset::Glyph& g = font->glyphs[c - 32];
        ASSERT_GT(g.x1, g.x0);
        ASSERT_GT(g.y1, g.y0);
        int ink = 0;
        // One byte per texel and 512 bytes per row. A texel counts as ink above 128.
        for (int y = g.y0; y < g.y1; ++y)
            for (int x = g.x0; x < g.x1; ++x) ink += atlas->pixels[static_cast<size_t>(y) * 512 + x] > 128;
        EXPECT_GT(ink, 0);
    }
}

TEST_F(FontTest, GlyphsSitOnTheBaselineAndAdvanceByTheFontsWidths) {
    ASSERT_NE(font, nullptr);
    // Capitals, a diagonal pair, descenders, a bar and a dot give a spread of ink boxes.
    for (char c : std::string("HAVxgj|.")) {
        SCOPED_TRACE(std::string(1, c));
        Glyph g = GlyphAtPenZero(c);
        float left, top, right, bottom;
        metrics.Box(c, left, top, right, bottom);
        EXPECT_NEAR(g.verts[0], left, kPixelSlack);
        EXPECT_NEAR(g.verts[1], top, kPixelSlack);
        EXPECT_NEAR(g.verts[2], right, kPixelSlack);
        EXPECT_NEAR(g.verts[3], bottom, kPixelSlack);
        // Advances are compared almost exactly, unlike the pixel-snapped boxes.
        EXPECT_NEAR(g.penAfter, metrics.Advance(c), 0.01f);
        // The atlas rectangle has the quad's size.
        EXPECT_NEAR((g.texCoords[2] - g.texCoords[0]) * 512, g.verts[2] - g.verts[0], 1e-3);
        EXPECT_NEAR((g.texCoords[3] - g.texCoords[1]) * 512, g.verts[3] - g.verts[1], 1e-3);
    }
}

TEST_F(FontTest, SpaceAdvancesThePenWithAnEmptyQuad) {
    ASSERT_NE(font, nullptr);
    Glyph space = GlyphAtPenZero(' ');
    EXPECT_EQ(space.verts[0], space.verts[2]);
    EXPECT_EQ(space.verts[1], space.verts[3]);
    EXPECT_NEAR(space.penAfter, metrics.Advance(' '), 0.01f);
    // More than 10 pixels shows the space has a real advance, not zero.
    EXPECT_GT(space.penAfter, 10.0f);
}

TEST_F(FontTest, TextIsOneBatchOfQuadsSkippingControlAndHighBytesWithoutMovingThePen) {
    ASSERT_NE(font, nullptr);
    gl->recordVertices = true;
    Graphics& graphics = *Graphics::instance;

    graphics.RenderText(font, "ABCD");
    std::vector<HeadlessGLDevice::Vertex2> plain = gl->vertices;
    // Four glyphs of four vertices each.
    ASSERT_EQ(plain.size(), 16u);

    gl->ClearRecord();
    // Newline, 0x80, 0xff and tab are all dropped. The string literal is split after \x80 so that
    // the C is not read as a hex digit.
    graphics.RenderText(font, "A\nB\x80" "C\xff\tD");
    // One BEGIN and one END: the whole string is drawn as a single batch.
    EXPECT_EQ(gl->Count(HeadlessGLDevice::BEGIN), 1);
    EXPECT_EQ(gl->Count(HeadlessGLDevice::END), 1);
    // Identical vertices show that the skipped bytes did not move the pen.
    ASSERT_EQ(gl->vertices.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        EXPECT_EQ(gl->vertices[i].x, plain[i].x);
        EXPECT_EQ(gl->vertices[i].y, plain[i].y);
        EXPECT_EQ(gl->vertices[i].s, plain[i].s);
        EXPECT_EQ(gl->vertices[i].t, plain[i].t);
    }

    // Quads go top-left, top-right, bottom-right, bottom-left, glyph tops above the baseline.
    const auto* q = plain.data();
    // A negative y means the glyph tops lie above the baseline at 0.
    EXPECT_LT(q[0].y, 0.0f);
    EXPECT_EQ(q[0].y, q[1].y);
    EXPECT_EQ(q[1].x, q[2].x);
    EXPECT_EQ(q[2].y, q[3].y);
    EXPECT_EQ(q[3].x, q[0].x);
    EXPECT_LT(q[0].x, q[1].x);
    EXPECT_LT(q[0].s, q[1].s);
    EXPECT_LT(q[0].t, q[3].t);

    gl->ClearRecord();
    // A null font draws nothing.
    graphics.RenderText(nullptr, "ABCD");
    EXPECT_TRUE(gl->vertices.empty());
}

TEST_F(FontTest, TextWidthIsTheRightEdgeOfTheLastGlyph) {
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetTextWidth(""), 0.0f);
    float left, top, right, bottom;
    metrics.Box('A', left, top, right, bottom);
    // A single glyph's width is its right ink edge, not its advance.
    EXPECT_NEAR(font->GetTextWidth("A"), right, kPixelSlack);
    metrics.Box('V', left, top, right, bottom);
    // For AV, the width is A's advance plus V's right edge.
    EXPECT_NEAR(font->GetTextWidth("AV"), metrics.Advance('A') + right, kPixelSlack);
    EXPECT_EQ(font->GetTextWidth("A\nV"), font->GetTextWidth("AV")) << "skipped as drawing skips them";
}

TEST_F(FontTest, TextHeightSpansAboveAndBelowTheBaselineIncludingIt) {
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetTextHeight(""), 0.0f);
    for (const char* text : {"aceo", "gjpq", "Hg", "'\"", "_"}) {
        SCOPED_TRACE(text);
        float top = 0, bottom = 0;
        for (const char* c = text; *c; ++c) {
            float l, t, r, b;
            metrics.Box(*c, l, t, r, b);
            top = std::min(top, t);
            bottom = std::max(bottom, b);
        }
        // Each of the two edges may be off by the slack, so the tolerance is twice the slack.
        EXPECT_NEAR(font->GetTextHeight(text), bottom - top, 2 * kPixelSlack);
    }
    // Letters without descenders: the height above the baseline.
    float l, t, r, b;
    metrics.Box('x', l, t, r, b);
    // x ends about on the baseline, so its height is how far its top rises above it.
    EXPECT_NEAR(font->GetTextHeight("x"), -t, kPixelSlack);
    // Quotes float above the baseline, which the height still reaches down to.
    metrics.Box('\'', l, t, r, b);
    EXPECT_NEAR(font->GetTextHeight("'"), -t, kPixelSlack);
}

TEST_F(FontTest, CharactersOutsideTheBakedRangeNeitherDrawNorMoveThePen) {
    ASSERT_NE(font, nullptr);
    for (char c : {'\n', '\x1f', '\x80', '\xff'}) {
        // The pen starts at 5, so either a move or a reset would show.
        float x = 5, y = 0, verts[4], texCoords[4];
        font->GetGlyphData(c, &x, &y, verts, texCoords);
        EXPECT_EQ(x, 5.0f);
        EXPECT_EQ(verts[0], verts[2]);
        EXPECT_EQ(verts[1], verts[3]);
    }
}

TEST_F(FontTest, FontBeyondTheFirstMegabyteIsReadWhole) {
    ASSERT_NE(font, nullptr);
    // 1 MiB of zeros between the directory and the tables puts every table past the first MiB of
    // the file.
    content.WriteBytes("padded.ttf", PadFontTables(ReadFile(kFontFile), 1024 * 1024));
    auto* padded = static_cast<TTFFontAsset*>(assets.RequestFont("padded.ttf"));
    ASSERT_NE(padded, nullptr);
    for (int i = 0; i < TTFFontAsset::kGlyphCount; ++i) {
        SCOPED_TRACE(i + 32);
        const TTFFontAsset::Glyph &a = font->glyphs[i], &b = padded->glyphs[i];
        // Every baked rectangle, offset and advance must match the unpadded font, and so must the
        // atlas pixels below.
        EXPECT_EQ(std::tie(a.x0, a.y0, a.x1, a.y1), std::tie(b.x0, b.y0, b.x1, b.y1));
        EXPECT_EQ(std::tie(a.xoff, a.yoff, a.xadvance), std::tie(b.xoff, b.yoff, b.xadvance));
    }
    EXPECT_EQ(gl->LastUploadOf(padded->texID)->pixels, gl->LastUploadOf(font->texID)->pixels);
}

TEST_F(FontTest, ReloadBakesTheSameGlyphsIntoANewTexture) {
    ASSERT_NE(font, nullptr);
    Bytes atlas = gl->LastUploadOf(font->texID)->pixels;
    float width = font->GetTextWidth("Reload");
    font->Reload();
    // Only the new texture name is alive, so the old one was deleted.
    EXPECT_EQ(gl->liveTextures, std::set<GLuint>{font->texID});
    EXPECT_EQ(gl->LastUploadOf(font->texID)->pixels, atlas);
    EXPECT_EQ(font->GetTextWidth("Reload"), width);
}

TEST_F(FontTest, ReleasedFontLeavesNoTextureBehind) {
    ASSERT_NE(font, nullptr);
    // The cast picks the FontAsset overload of BindTexture.
    Graphics::instance->BindTexture(static_cast<const FontAsset*>(font));
    EXPECT_EQ(gl->boundTexture, font->texID);
    font->RemoveReference();
    EXPECT_TRUE(gl->liveTextures.empty());
    EXPECT_TRUE(assets.assets.empty());
    // Releasing the bound font also clears Graphics' record of the bound texture.
    EXPECT_EQ(Graphics::instance->boundTexture, 0u);
}

} // namespace
