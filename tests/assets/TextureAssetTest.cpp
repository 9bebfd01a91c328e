// Texture loading: the pixels that reach OpenGL, the texture parameters, and
// the Graphics record of the bound texture around loads and unloads.
#include "AssetFixtures.h"

#include "Graphics.h"
#include "assets/TextureAsset.h"

using namespace Vantor;
using namespace assettest;

namespace {

using TextureLoading = AssetTest;

// Uploads hold 4 bytes per pixel in RGBA order, so pixel i starts at byte 4i.
Rgba UploadedPixel(const RecordingDevice::Upload& upload, size_t index) {
    const uint8_t* p = &upload.pixels[index * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(TextureLoading, ColourIsMultipliedByAlphaInDoublePrecisionAndTruncated) {
    struct Case {
        Rgba straight, premultiplied;
    };
    // Each channel becomes trunc(c x a / 255.0). For example, 200 x 128/255 = 100.39 gives 100,
    // and 3 x 254/255 = 2.99 gives 2. Alpha is unchanged.
    const Case cases[] = {
        {{255, 255, 255, 255}, {255, 255, 255, 255}}, // opaque white stays white
        {{200, 100, 50, 128}, {100, 50, 25, 128}},
        {{10, 20, 30, 0}, {0, 0, 0, 0}},          // fully transparent becomes black
        {{250, 3, 1, 254}, {249, 2, 0, 254}},     // truncated, not rounded
        {{255, 128, 64, 1}, {1, 0, 0, 1}},
        {{128, 64, 255, 191}, {95, 47, 191, 191}},
        // 85 * 147 / 255 is exactly 49 in integers, but 85 * (147 / 255.0) is
        // 48.999...: the double-precision factor decides.
        {{85, 170, 0, 147}, {48, 97, 0, 147}},
    };
    // A one-row image with one pixel per case, so upload pixel i is case i.
    std::vector<Rgba> row;
    for (const Case& c : cases) row.push_back(c.straight);
    content.WritePng("row.png", static_cast<int>(row.size()), 1, row);

    TextureAsset* texture = assets.RequestTexture("row.png");
    ASSERT_NE(texture, nullptr);
    // RequestTexture loads with premultiplied alpha.
    EXPECT_TRUE(texture->premultiplied);
    // The device keeps the most recent upload for each GL texture name.
    const RecordingDevice::Upload* upload = gl->LastUploadOf(texture->texID);
    ASSERT_NE(upload, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        Rgba got = UploadedPixel(*upload, i);
        Rgba want = cases[i].premultiplied;
        EXPECT_EQ(got, want) << "pixel " << i << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b)
                             << "," << int(got.a);
    }
}

TEST_F(TextureLoading, ImagesAreUploadedAtTheirOwnSizeNearestClampedWithMipmaps) {
    // 1x1, odd and non-square sizes are all uploaded as they are, without padding.
    const std::pair<int, int> sizes[] = {{1, 1}, {640, 640}, {128, 64}, {3, 5}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        std::string name = std::to_string(w) + "x" + std::to_string(h) + ".png";
        // Top row red, the rest blue: the top row must be uploaded first.
        std::vector<Rgba> pixels(static_cast<size_t>(w) * h, Rgba{0, 0, 255, 255});
        // The first w pixels are the top row.
        for (int x = 0; x < w; ++x) pixels[x] = {255, 0, 0, 255};
        content.WritePng(name, w, h, pixels);
        // The count is taken before loading, so each load must add exactly one mipmap generation.
        int mipmapsBefore = gl->Count(HeadlessGLDevice::GENERATE_MIPMAP);

        TextureAsset* texture = assets.RequestTexture(name);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width, static_cast<uint32_t>(w));
        EXPECT_EQ(texture->height, static_cast<uint32_t>(h));
        EXPECT_EQ(texture->filter, FILTER_NONE);
        EXPECT_FALSE(texture->repeatX);
        EXPECT_FALSE(texture->repeatY);

        const RecordingDevice::Upload* upload = gl->LastUploadOf(texture->texID);
        ASSERT_NE(upload, nullptr);
        EXPECT_EQ(upload->width, w);
        EXPECT_EQ(upload->height, h);
        EXPECT_EQ(upload->internalFormat, GL_RGBA8);
        EXPECT_EQ(upload->format, GL_RGBA);
        EXPECT_EQ(UploadedPixel(*upload, 0), (Rgba{255, 0, 0, 255}));
        // Pixel index w is the first pixel of the second row; a one-pixel-high image has no second
        // row.
        if (h > 1) EXPECT_EQ(UploadedPixel(*upload, static_cast<size_t>(w)), (Rgba{0, 0, 255, 255}));

        auto& p = gl->parameters[texture->texID];
        EXPECT_EQ(p[GL_TEXTURE_MAG_FILTER], GL_NEAREST);
        EXPECT_EQ(p[GL_TEXTURE_MIN_FILTER], GL_NEAREST);
        EXPECT_EQ(p[GL_TEXTURE_WRAP_S], GL_CLAMP_TO_EDGE);
        EXPECT_EQ(p[GL_TEXTURE_WRAP_T], GL_CLAMP_TO_EDGE);
        EXPECT_EQ(gl->Count(HeadlessGLDevice::GENERATE_MIPMAP), mipmapsBefore + 1);
    }
}

TEST_F(TextureLoading, FilterAndRepeatOptionsChooseTheTextureParameters) {
    struct Case {
        FilterType filter;
        bool repeatX, repeatY;
        GLint mag, min, wrapS, wrapT;
    };
    const Case cases[] = {
        {FILTER_LINEAR, true, false, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR, GL_REPEAT, GL_CLAMP_TO_EDGE},
        {FILTER_NONE, false, true, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_REPEAT},
    };
    content.WritePng("p.png", 1, 1, {Rgba{200, 100, 50, 128}});
    for (const Case& c : cases) {
        // A stack asset is destroyed at the end of each pass, which the final check relies on.
        TextureAsset texture;
        ASSERT_TRUE(texture.Load(content.Full("p.png"), c.filter, c.repeatX, c.repeatY, false));
        auto& p = gl->parameters[texture.texID];
        EXPECT_EQ(p[GL_TEXTURE_MAG_FILTER], c.mag);
        EXPECT_EQ(p[GL_TEXTURE_MIN_FILTER], c.min);
        EXPECT_EQ(p[GL_TEXTURE_WRAP_S], c.wrapS);
        EXPECT_EQ(p[GL_TEXTURE_WRAP_T], c.wrapT);
        // With the last Load argument false, the pixel arrives unchanged and premultiplied stays
        // false.
        EXPECT_FALSE(texture.premultiplied);
        EXPECT_EQ(UploadedPixel(*gl->LastUploadOf(texture.texID), 0), (Rgba{200, 100, 50, 128}));
    }
    EXPECT_TRUE(gl->liveTextures.empty()) << "a destroyed texture asset frees its GL texture";
}

TEST_F(TextureLoading, ReloadCarriesStraightAlpha) {
    content.WritePng("p.png", 1, 1, {Rgba{200, 100, 50, 128}});
    TextureAsset* texture = assets.RequestTexture("p.png");
    ASSERT_NE(texture, nullptr);

    // Reload uploads straight alpha under a new GL name. It keeps the reference count and the
    // single asset entry.
    texture->Reload();
    EXPECT_FALSE(texture->premultiplied);
    EXPECT_EQ(UploadedPixel(*gl->LastUploadOf(texture->texID), 0), (Rgba{200, 100, 50, 128}));
    EXPECT_EQ(gl->liveTextures, std::set<GLuint>{texture->texID}) << "the old texture is deleted";
    EXPECT_EQ(texture->refCount, 1);
    EXPECT_EQ(assets.assets, std::vector<Asset*>{texture});
}

TEST_F(TextureLoading, GraphicsRecordOfTheBoundTextureStaysTrueAcrossLoadsAndUnloads) {
    content.WritePng("a.png", 1, 1, {Rgba{255, 0, 0, 255}});
    content.WritePng("b.png", 1, 1, {Rgba{0, 255, 0, 255}});
    // Graphics keeps its own record of the bound texture, separate from the device's.
    Graphics& graphics = *Graphics::instance;

    TextureAsset* a = assets.RequestTexture("a.png");
    graphics.BindTexture(a);
    ASSERT_EQ(gl->boundTexture, a->texID);

    // Loading binds the new texture to upload it; drawing `a` next must bind `a` again.
    TextureAsset* b = assets.RequestTexture("b.png");
    // Loading b bound b on the device, so this bind has to really happen even though the record
    // last saw a.
    graphics.BindTexture(a);
    EXPECT_EQ(gl->boundTexture, a->texID);

    // Deleting the bound texture reverts OpenGL's binding to 0; so must the record.
    graphics.BindTexture(b);
    // This is b's only reference, so b unloads while bound, and both the device and the record
    // fall back to 0.
    b->RemoveReference();
    EXPECT_EQ(graphics.boundTexture, 0u);
    EXPECT_EQ(gl->boundTexture, 0u);
    // The test ends by dropping the last reference to a as well.
    a->RemoveReference();
}

} // namespace
