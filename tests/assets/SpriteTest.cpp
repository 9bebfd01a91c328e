// Sprites: sizes, the quad they draw, state changes they cause, and the
// texture reference they hold.
#include "AssetFixtures.h"

#include "Entity.h"
#include "assets/TextureAsset.h"
#include "graphics/Sprite.h"

#include <memory>

using namespace Vantor;
using namespace assettest;

namespace {

// Checks Sprite drawing on the headless GL device: the size rules, the four vertices of its
// centred quad and their texture coordinates, and the translation for position and offset. It also
// checks which bind and blend calls are skipped when the state already matches, how Update matches
// the blend to the texture's alpha, how the entity colour is premultiplied, and the untextured
// quad for a missing image. Texture reference counts are followed through copies and entity
// ownership. The fixture writes a 48x24 image and a 4x4 image, and Draw renders a sprite for the
// fixture entity, whose colour tints the vertices.
class SpriteTest : public AssetTest {
protected:
    SpriteTest() {
        // A non-square image would show up any width and height swapped.
        content.WritePng("wide.png", 48, 24, std::vector<Rgba>(48 * 24, Rgba{255, 255, 255, 255}));
        content.WritePng("other.png", 4, 4, std::vector<Rgba>(16, Rgba{0, 0, 255, 255}));
        gl->recordVertices = true;
    }

    // Draws like an entity does after its own transform.
    void Draw(Sprite& sprite) { sprite.Render(&entity); }

    Entity entity;
};

TEST_F(SpriteTest, SizeComesFromTheArgumentsOrFromTheImage) {
    struct Case {
        const char* file;
        float width, height;
        float expectedWidth, expectedHeight;
        bool textured;
    };
    // -1 means the size comes from the image. When the file is missing, nothing replaces the -1,
    // and no texture is made.
    const Case cases[] = {
        {"wide.png", -1, -1, 48, 24, true},
        {"wide.png", 100, -1, 48, 24, true}, // either -1 takes both from the image
        {"wide.png", -1, 50, 48, 24, true},
        {"wide.png", 100, 50, 100, 50, true}, // stretched
        {"missing.png", -1, -1, -1, -1, false},
        {"missing.png", 100, 50, 100, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        Sprite sprite(c.file, c.width, c.height);
        EXPECT_EQ(sprite.texture != nullptr, c.textured);
        EXPECT_EQ(sprite.width, c.expectedWidth);
        EXPECT_EQ(sprite.height, c.expectedHeight);

        gl->ClearRecord();
        Draw(sprite);
        // A sprite with no texture still draws its four vertices.
        ASSERT_EQ(gl->vertices.size(), 4u);
        // Centred on the origin, top-left first, each corner showing the same
        // corner of the texture.
        float hw = c.expectedWidth / 2, hh = c.expectedHeight / 2;
        // For 48x24, the corners run from (-24, -12) to (24, 12), with y growing downward.
        const float corners[4][4] = {{-hw, -hh, 0, 0}, {hw, -hh, 1, 0}, {hw, hh, 1, 1}, {-hw, hh, 0, 1}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(gl->vertices[i].x, corners[i][0]);
            EXPECT_EQ(gl->vertices[i].y, corners[i][1]);
            EXPECT_EQ(gl->vertices[i].s, corners[i][2]);
            EXPECT_EQ(gl->vertices[i].t, corners[i][3]);
        }
    }
}

TEST_F(SpriteTest, GetWidthHeightReportsTheImageSizeNotTheDrawnSize) {
    Sprite stretched("wide.png", 100, 50);
    // Presetting the outputs shows whether GetWidthHeight wrote to them.
    int w = 7, h = 9;
    stretched.GetWidthHeight(&w, &h);
    // The 48x24 image size, not the 100x50 drawn size.
    EXPECT_EQ(w, 48);
    EXPECT_EQ(h, 24);

    Sprite blank("missing.png", 100, 50);
    w = 7, h = 9;
    blank.GetWidthHeight(&w, &h);
    EXPECT_EQ(w, 7) << "without an image the outputs are left alone";
    EXPECT_EQ(h, 9);
}

TEST_F(SpriteTest, OffsetIsAddedInXAndSubtractedInY) {
    Sprite sprite("wide.png");
    sprite.position = {3, 4};
    sprite.offset = {10, 10};
    gl->translations.clear();
    Draw(sprite);
    ASSERT_EQ(gl->translations.size(), 1u);
    // x is 3 + 10 = 13 and y is 4 - 10 = -6.
    EXPECT_EQ(gl->translations[0].x, 13.0f);
    EXPECT_EQ(gl->translations[0].y, -6.0f);
    EXPECT_EQ(gl->translations[0].z, 0.0f);
    // Balanced push and pop keep this translation from leaking into the next draw.
    EXPECT_EQ(gl->Count(HeadlessGLDevice::PUSH_MATRIX), gl->Count(HeadlessGLDevice::POP_MATRIX));
}

TEST_F(SpriteTest, SpritesSharingTextureAndBlendBindAndBlendOnce) {
    Sprite first("wide.png"), second("wide.png"), third("other.png");
    // Update first, so every sprite's blend already matches its texture before the counted draws.
    for (Sprite* s : {&first, &second, &third}) s->Update();
    gl->ClearRecord();

    Draw(first);
    Draw(second);
    // The second sprite has the same texture and blend, so neither call is repeated.
    EXPECT_EQ(gl->Count(HeadlessGLDevice::BIND_TEXTURE), 1);
    EXPECT_EQ(gl->Count(HeadlessGLDevice::BLEND_FUNC), 1);

    Draw(third);
    // A new texture costs one bind, but the unchanged blend costs no blend call.
    EXPECT_EQ(gl->Count(HeadlessGLDevice::BIND_TEXTURE), 2);
    EXPECT_EQ(gl->Count(HeadlessGLDevice::BLEND_FUNC), 1);
    EXPECT_EQ(gl->vertices.back().texture, third.texture->texID);
}

TEST_F(SpriteTest, UpdateMatchesTheBlendToTheTexturesAlpha) {
    struct Case {
        int blend;
        bool premultipliedTexture;
        int expected;
    };
    // Update only switches between alpha and premultiplied to match the texture; additive and
    // multiply stay as set.
    const Case cases[] = {
        {BLEND_ALPHA, true, BLEND_PREMULTIPLIED},     {BLEND_PREMULTIPLIED, false, BLEND_ALPHA},
        {BLEND_ALPHA, false, BLEND_ALPHA},            {BLEND_PREMULTIPLIED, true, BLEND_PREMULTIPLIED},
        {BLEND_ADDITIVE, true, BLEND_ADDITIVE},       {BLEND_MULTIPLY, false, BLEND_MULTIPLY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.blend) + (c.premultipliedTexture ? " premultiplied" : " straight"));
        Sprite sprite("wide.png");
        // A reloaded texture carries straight alpha.
        if (sprite.texture->premultiplied != c.premultipliedTexture) sprite.texture->Reload();
        ASSERT_EQ(sprite.texture->premultiplied, c.premultipliedTexture);
        sprite.blend = c.blend;
        sprite.Update();
        EXPECT_EQ(sprite.blend, c.expected);
    }
    Sprite blank("missing.png");
    blank.Update();
    EXPECT_EQ(blank.blend, BLEND_ALPHA) << "nothing to match without a texture";
}

TEST_F(SpriteTest, EntityColourIsPremultipliedOnlyUnderPremultipliedBlend) {
    entity.color = Color(1.0f, 0.5f, 0.25f, 0.5f);
    Sprite premultiplied("wide.png");
    // The fresh texture is premultiplied, so Update selects the premultiplied blend.
    premultiplied.Update();
    Draw(premultiplied);
    const auto& v = gl->vertices.back();
    // RGB is multiplied by alpha 0.5 (1, 0.5 and 0.25 become 0.5, 0.25 and 0.125), while alpha
    // itself stays 0.5.
    EXPECT_FLOAT_EQ(v.r, 0.5f);
    EXPECT_FLOAT_EQ(v.g, 0.25f);
    EXPECT_FLOAT_EQ(v.b, 0.125f);
    EXPECT_FLOAT_EQ(v.a, 0.5f);

    Sprite additive("wide.png");
    // Without Update the blend stays additive, and the colour passes through unchanged.
    additive.blend = BLEND_ADDITIVE;
    Draw(additive);
    const auto& w = gl->vertices.back();
    EXPECT_FLOAT_EQ(w.r, 1.0f);
    EXPECT_FLOAT_EQ(w.g, 0.5f);
    EXPECT_FLOAT_EQ(w.b, 0.25f);
    EXPECT_FLOAT_EQ(w.a, 0.5f);
}

TEST_F(SpriteTest, SpriteWithoutImageDrawsUntexturedInTheEntityColour) {
    Sprite textured("wide.png");
    Draw(textured);
    // A texture is left bound here, so the blank sprite's draw has to unbind it.
    ASSERT_NE(gl->boundTexture, 0u);

    entity.color = Color(0.0f, 1.0f, 0.0f, 1.0f);
    Sprite blank("missing.png", 30, 20);
    gl->ClearRecord();
    Draw(blank);
    ASSERT_EQ(gl->vertices.size(), 4u);
    for (const auto& v : gl->vertices) {
        EXPECT_EQ(v.texture, 0u);
        EXPECT_EQ(v.g, 1.0f);
        EXPECT_EQ(v.r, 0.0f);
    }
    // Vertex 2 is the bottom-right corner: half of 30x20.
    EXPECT_EQ(gl->vertices[2].x, 15.0f);
    EXPECT_EQ(gl->vertices[2].y, 10.0f);

    // With nothing bound, a second untextured sprite makes no bind call at all.
    gl->ClearRecord();
    Draw(blank);
    // The record shows 0 already bound, so no call is made.
    EXPECT_EQ(gl->Count(HeadlessGLDevice::BIND_TEXTURE), 0);
}

TEST_F(SpriteTest, CopySharesTheTextureWhichStaysLoadedUntilBothAreGone) {
    auto original = std::make_unique<Sprite>("wide.png", 10, 10);
    original->blend = BLEND_ADDITIVE;
    original->offset = {1, 2};
    TextureAsset* texture = original->texture;
    GLuint name = texture->texID;

    // The copy points at the same texture and adds a reference, making the count 2.
    auto copy = std::make_unique<Sprite>(*original);
    EXPECT_EQ(copy->texture, texture);
    EXPECT_EQ(copy->width, 10.0f);
    EXPECT_EQ(copy->blend, BLEND_ADDITIVE);
    EXPECT_EQ(copy->offset, original->offset);
    EXPECT_EQ(texture->refCount, 2);

    original.reset();
    EXPECT_EQ(texture->refCount, 1);
    // One reference remains, so the GL texture is still alive.
    EXPECT_TRUE(gl->liveTextures.count(name));
    gl->ClearRecord();
    Draw(*copy);
    EXPECT_EQ(gl->vertices.back().texture, name);

    copy.reset();
    EXPECT_TRUE(assets.assets.empty());
    // The last reference is gone, so the asset is removed and its GL texture deleted.
    EXPECT_FALSE(gl->liveTextures.count(name));
}

TEST_F(SpriteTest, EntityDeletingItsSpriteGivesTheTextureBack) {
    auto owner = std::make_unique<Entity>();
    // The entity owns its graphic and deletes it when it is destroyed.
    owner->graphic = new Sprite("wide.png");
    ASSERT_EQ(assets.assets.size(), 1u);
    owner.reset();
    EXPECT_TRUE(assets.assets.empty());
    EXPECT_TRUE(gl->liveTextures.empty());
}

} // namespace
