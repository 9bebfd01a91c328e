#include "Graphics.h"
#include "TestGame.h"
#include "Text.h"
#include "assets/Assets.h"
#include "assets/FontAsset.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Vantor;
using Dorn::Text;

namespace {

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::instance->SetContentPath("../Content/");
        font = Assets::instance->RequestFont("font.ttf");
        ASSERT_NE(font, nullptr);
        gl = test.headless();
        gl->recordVertices = true;
    }
    void TearDown() override {
        if (font) font->RemoveReference();
    }
    // A text with a reference of its own, as the scenes make them.
    std::unique_ptr<Text> Make(const std::string& line) {
        return std::make_unique<Text>(line, Assets::instance->RequestFont("font.ttf"));
    }

    TestGame test;
    FontAsset* font = nullptr;
    HeadlessGLDevice* gl = nullptr;
};

TEST_F(TextTest, DrawsOneQuadPerPrintableCharacter) {
    struct Case {
        std::string line;
        size_t quads;
    };
    for (const Case& c : {Case{"P1", 2}, Case{"TIME LEFT TO START: 4.9", 23}, Case{"A\nB", 2},
                          Case{std::string("X\x80Y\xff"), 2}, Case{"", 0}}) {
        SCOPED_TRACE(c.line);
        auto text = Make(c.line);
        gl->ClearRecord();
        text->Render();
        EXPECT_EQ(gl->vertices.size(), 4 * c.quads);
        EXPECT_EQ(gl->Count(HeadlessGLDevice::PUSH_MATRIX), 1);
        EXPECT_EQ(gl->Count(HeadlessGLDevice::POP_MATRIX), 1);
    }
}

// Alpha blending with the entity's colour as it is (not premultiplied), the
// font's atlas bound, whatever the previous drawable left behind.
TEST_F(TextTest, DrawsWithAlphaBlendingItsColourAndTheFontAtlas) {
    Graphics::instance->SetBlend(BLEND_PREMULTIPLIED);
    Graphics::instance->BindTexture(static_cast<const FontAsset*>(nullptr));
    auto text = Make("NICE!");
    text->color = Color(0.5f, 0.25f, 1.0f, 0.5f);
    gl->ClearRecord();
    text->Render();
    EXPECT_EQ(gl->blendSource, static_cast<GLenum>(GL_SRC_ALPHA));
    EXPECT_EQ(gl->blendDestination, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
    ASSERT_FALSE(gl->vertices.empty());
    for (const auto& v : gl->vertices) {
        EXPECT_EQ(v.texture, font->GetTextureName());
        EXPECT_EQ(v.r, 0.5f);
        EXPECT_EQ(v.g, 0.25f);
        EXPECT_EQ(v.b, 1.0f);
        EXPECT_EQ(v.a, 0.5f);
    }
}

TEST_F(TextTest, WithoutAFontDrawsNothing) {
    Text text("LOST", nullptr);
    gl->ClearRecord();
    text.Render();
    EXPECT_TRUE(gl->vertices.empty());
}

// Each text holds the reference its request took and gives it back, so the
// font's count returns to where it was however many texts come and go.
TEST_F(TextTest, GivesItsFontReferenceBack) {
    int before = font->refCount;
    {
        auto first = Make("P1");
        auto second = Make("P2");
        EXPECT_EQ(font->refCount, before + 2);
    }
    EXPECT_EQ(font->refCount, before);
}

} // namespace
