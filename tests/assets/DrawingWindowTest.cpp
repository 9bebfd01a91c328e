// Sprites and text drawn by the real OpenGL driver into a real window, read
// back before the buffers are swapped.
#include "AssetFixtures.h"

#include "Entity.h"
#include "Graphics.h"
#include "assets/FontAsset.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteAnimation.h"
#include "platform/GLDevice.h"

#include <cstdlib>
#include <memory>
#include <stb_image_write.h>

using namespace Vantor;
using namespace assettest;

namespace {

// Starts inverted so the first point added sets every edge. The box stays Empty until a point is
// added.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // inclusive
    bool Empty() const { return right < left; }
};

class DrawingWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip comes before the game is made, so no window is attempted without a display.
        if (!HasDisplay()) GTEST_SKIP() << "needs a display (run under Xvfb)";
        test = std::make_unique<TestGame>(true);
        Assets::instance->SetContentPath(content.Path());
        width = test->game().platform.width;
        height = test->game().platform.height;
        // One canvas pixel per window pixel, origin top-left.
        Graphics::instance->Resize(width, height);
        // The viewport matches the canvas, so drawing covers the whole window.
        Graphics::Device().Viewport(0, 0, width, height);
    }

    void TearDown() override {
        entities.clear(); // sprites give their textures back while the context lives
    }

    // Entities are held by unique_ptr, so the returned reference stays valid as more are added.
    // That lets a caller set scale afterwards, as the animation below does.
    Entity& AddEntity(Graphic* graphic, Vector2 position, Color color = Color::white) {
        entities.push_back(std::make_unique<Entity>());
        Entity& e = *entities.back();
        e.graphic = graphic;
        e.position = position;
        e.color = color;
        return e;
    }

    void Clear(const Color& background) {
        GLDevice& gl = Graphics::Device();
        gl.ClearColor(background.r, background.g, background.b, background.a);
        gl.Clear(GL_COLOR_BUFFER_BIT);
    }

    // Reads what has been drawn so far, before any swap.
    void Read() {
        // Waits for queued drawing to finish, so the read sees every pixel.
        Graphics::Device().Finish();
        int w = 0, h = 0;
        pixels = test->ReadWindow(w, h);
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
        // Setting KRESTOVANI_TEST_PICTURES to a folder saves each read as a PNG named after the
        // test, for looking at failures.
        if (const char* dir = std::getenv("KRESTOVANI_TEST_PICTURES")) {
            std::string path = std::string(dir) + "/" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
            stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4);
        }
    }

    Rgba At(int x, int y) const {
        // Rows are packed RGBA with y counted from the top. Pixel (3, 2) of a window 640 wide
        // starts at byte (2 * 640 + 3) * 4 = 5132.
        const unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        // Alpha is reported as 255, so comparisons ignore the window's own alpha.
        return {p[0], p[1], p[2], 255};
    }

    // Every pixel of the rectangle (inclusive) is within `tolerance` of `want`.
    void ExpectArea(int left, int top, int right, int bottom, Rgba want, int tolerance, const char* what) {
        SCOPED_TRACE(what);
        int wrong = 0;
        Rgba example{};
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                Rgba got = At(x, y);
                if (std::abs(got.r - want.r) > tolerance || std::abs(got.g - want.g) > tolerance ||
                    std::abs(got.b - want.b) > tolerance) {
                    // Only the first wrong pixel is kept, to show in the failure message beside
                    // the count.
                    if (!wrong) example = got;
                    ++wrong;
                }
            }
        EXPECT_EQ(wrong, 0) << "e.g. " << int(example.r) << "," << int(example.g) << "," << int(example.b)
                            << " instead of " << int(want.r) << "," << int(want.g) << "," << int(want.b);
    }

    // The bounding box of the pixels in a search area whose red exceeds `threshold`.
    Box BrightBox(int left, int top, int right, int bottom, int threshold = 127) const {
        Box box;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (At(x, y).r > threshold) {
                    box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
                }
        return box;
    }

    ContentDir content;
    std::unique_ptr<TestGame> test;
    std::vector<std::unique_ptr<Entity>> entities;
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

TEST_F(DrawingWindow, SpritesBlendTheirPremultipliedImagesAndShowTheirRegionsInWindow) {
    // The 16 x 16 image at alpha 128 is sized to 40 x 40 around the sprite's position, spanning
    // about 80 to 120 on each axis. The checks stay two pixels inside that.
    content.WritePng("half.png", 16, 16, std::vector<Rgba>(256, Rgba{255, 0, 0, 128}));
    content.WritePng("across.png", 2, 1, {Rgba{255, 0, 0, 255}, Rgba{0, 255, 0, 255}});
    content.WritePng("down.png", 1, 2, {Rgba{255, 0, 0, 255}, Rgba{0, 255, 0, 255}});
    content.WritePng("white.png", 10, 10, std::vector<Rgba>(100, Rgba{255, 255, 255, 255}));
    // Eight colours for a 32 x 16 sheet of 8 x 8 cells: four columns and two rows.
    const Rgba cells[8] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},   {255, 255, 0, 255},
                           {255, 0, 255, 255}, {0, 255, 255, 255}, {128, 64, 0, 255},  {64, 128, 255, 255}};
    std::vector<Rgba> sheet(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) sheet[static_cast<size_t>(y) * 32 + x] = cells[(y / 8) * 4 + x / 8];
    content.WritePng("cells.png", 32, 16, sheet);

    AddEntity(new Sprite("half.png", 40, 40), {100, 100});
    AddEntity(new Sprite("half.png", 40, 40), {160, 100}, Color(1, 1, 1, 0.5f));
    auto* rightHalf = new Sprite("across.png", 40, 40);
    // An offset of half the width and a scale of one half sample only the right, green pixel of
    // across.png.
    rightHalf->textureOffset = {0.5f, 0};
    rightHalf->textureScale = {0.5f, 1};
    AddEntity(rightHalf, {250, 100});
    AddEntity(new Sprite("across.png", 40, 40), {320, 100});
    AddEntity(new Sprite("down.png", 40, 40), {320, 200});
    // No such file exists, so the sprite has no image, and its area is expected to show flat
    // yellow.
    AddEntity(new Sprite("missing.png", 30, 30), {400, 100}, Color(1, 1, 0));
    auto* shifted = new Sprite("white.png");
    shifted->offset = {20, 20};
    AddEntity(shifted, {500, 100});
    auto* animation = new SpriteAnimation("cells.png", 8, 8);
    animation->Add("all", 7, 0);
    animation->Play("all");
    // Set directly, so the drawn frame is 5 without stepping the animation.
    animation->current->frame = 5;
    // Scale 4 turns the 8 x 8 frame into 32 x 32 around (600, 100), about 584 to 616 on x.
    AddEntity(animation, {600, 100}).scale = {4, 4};

    // A blue background shows how much of it each blend leaves. At entity alpha 0.5 the source
    // becomes (64, 0, 0) with alpha 64, leaving blue at 255 * (255 - 64) / 255 = 191.
    Clear(Color(0, 0, 1));
    for (auto& e : entities) e->Update(); // sprites take up premultiplied blending
    for (auto& e : entities) e->Render();
    Read();

    // (128, 0, 0, 128) over blue with ONE, ONE_MINUS_SRC_ALPHA: red 128, blue 255 * 127 / 255.
    ExpectArea(82, 82, 118, 118, {128, 0, 127, 255}, 2, "premultiplied half-transparent red over blue");
    // Half the entity's alpha halves the premultiplied colour too.
    ExpectArea(142, 82, 178, 118, {64, 0, 191, 255}, 2, "the same at entity alpha 0.5");
    // The checked areas keep a pixel or two inside each sprite's edges. The two-colour images skip
    // their middle column or row, where filtering may mix the colours.
    ExpectArea(231, 81, 269, 119, {0, 255, 0, 255}, 0, "texture region: the right half only");
    ExpectArea(301, 81, 318, 119, {255, 0, 0, 255}, 0, "whole image, left half");
    ExpectArea(321, 81, 339, 119, {0, 255, 0, 255}, 0, "whole image, right half");
    ExpectArea(301, 181, 339, 198, {255, 0, 0, 255}, 0, "top row of the image at the top");
    ExpectArea(301, 201, 339, 219, {0, 255, 0, 255}, 0, "bottom row at the bottom");
    ExpectArea(386, 86, 414, 114, {255, 255, 0, 255}, 0, "no image: the entity's colour");
    // With four cells per row, frame 5 is row 1, column 1.
    ExpectArea(585, 85, 615, 115, cells[5], 0, "frame 5: column 1 of row 1");

    // Offset (20, 20) moves the 10 x 10 square right and up.
    Box square = BrightBox(460, 40, 560, 160, 200);
    // The square's centre lands at (500 + 20, 100 - 20) = (520, 80), so its 10 pixels run from 515
    // to 524 and from 75 to 84.
    EXPECT_EQ(square.left, 515);
    EXPECT_EQ(square.right, 524);
    EXPECT_EQ(square.top, 75);
    EXPECT_EQ(square.bottom, 84);
}

TEST_F(DrawingWindow, TextInkLiesOnItsBaselineInWindow) {
    content.CopyFrom(kFontFile, "font.ttf");
    // Takes a reference that the test gives back at its end.
    FontAsset* font = Assets::instance->RequestFont("font.ttf");
    ASSERT_NE(font, nullptr);
    FontMetrics metrics(kFontFile);

    struct Line {
        const char* text;
        Vector2 baseline;
    };
    // HIH has no descenders, while the g and p of gap reach below the baseline.
    const Line lines[] = {{"HIH", {100, 200}}, {"gap", {400, 200}}};

    Clear(Color(0, 0, 0));
    Graphics& graphics = *Graphics::instance;
    GLDevice& gl = Graphics::Device();
    for (const Line& line : lines) {
        // Push and pop keep each line's translation from adding to the next line's.
        gl.PushMatrix();
        graphics.Translate(line.baseline);
        // The font's atlas is bound, with alpha blending and a white colour, before RenderText
        // draws the line.
        graphics.BindTexture(font);
        graphics.SetBlend(BLEND_ALPHA);
        graphics.SetColor(Color::white);
        graphics.RenderText(font, line.text);
        gl.PopMatrix();
    }
    Read();

    for (const Line& line : lines) {
        SCOPED_TRACE(line.text);
        // Where the outlines put the ink, from the font's own metrics.
        float top = 0, bottom = 0, pen = 0, left = 0, right = 0;
        // Top and bottom start at 0, so the expected box always reaches the baseline. The left
        // edge is the first glyph's left bearing, and the right edge is the pen position plus the
        // last glyph's right edge.
        for (const char* c = line.text; *c; ++c) {
            float l, t, r, b;
            metrics.Box(*c, l, t, r, b);
            if (c == line.text) left = l;
            right = pen + r;
            top = std::min(top, t), bottom = std::max(bottom, b);
            pen += metrics.Advance(*c);
        }
        int x = static_cast<int>(line.baseline.x), y = static_cast<int>(line.baseline.y);
        // A generous search area around each line: 100 pixels above the baseline and 60 below it.
        Box ink = BrightBox(x - 20, y - 100, x + 250, y + 60);
        ASSERT_FALSE(ink.Empty());
        EXPECT_NEAR(ink.left, x + left, 2);
        // Plus one because the box holds the last inked pixel, while the metric is the edge after
        // it.
        EXPECT_NEAR(ink.right + 1, x + right, 2);
        EXPECT_NEAR(ink.top, y + top, 2);
        EXPECT_NEAR(ink.bottom + 1, y + bottom, 2);
    }
    // Capitals stand on the baseline: nothing of "HIH" reaches below it.
    EXPECT_TRUE(BrightBox(80, 201, 300, 260, 0).Empty());
    // Gives back the reference from RequestFont while the context is still alive.
    font->RemoveReference();
}

} // namespace
