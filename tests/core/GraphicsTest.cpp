// The graphics layer on the recording device: start-up state, the virtual
// canvas, and the texture and blend caches that keep redundant calls away
// from the driver.

#include "Camera.h"
#include "TestGame.h"
#include "assets/TextureAsset.h"

#include <gtest/gtest.h>

using namespace Vantor;

namespace {

// A fresh TestGame is built for each test, so the cached blend and texture state and the device's
// record start from start-up values every time.
class GraphicsTest : public ::testing::Test {
protected:
    Graphics& graphics() { return tg.game().graphics; }
    HeadlessGLDevice& gl() { return *tg.headless(); }
    // Resizes the scripted window and lets a frame deliver the size.
    void ResizeWindow(int w, int h) {
        tg.script().Resize(w, h);
        tg.game().Step();
    }

    TestGame tg;
};

// The canvas is 800 x 600 in a 1024 x 576 window, so the scale is 1024 / 800 = 1.28, taken from
// the widths alone. The centre is half the canvas, not half the window. Blend 0 and texture 0 are
// the caches' empty values, so the first real SetBlend or BindTexture differs from them and
// reaches the driver.
TEST_F(GraphicsTest, StartsWithAnEightHundredBySixHundredCanvasInTheFullWindow) {
    EXPECT_EQ(graphics().virtualWidth, 800);
    EXPECT_EQ(graphics().virtualHeight, 600);
    EXPECT_EQ(tg.game().platform.width, 1024);
    EXPECT_EQ(tg.game().platform.height, 576);
    EXPECT_FLOAT_EQ(graphics().resolutionScale.x, 1024.0f / 800.0f);
    EXPECT_EQ(graphics().screenCenter, Vector2(400, 300));
    EXPECT_EQ(graphics().boundTexture, 0u);
    EXPECT_EQ(graphics().blend, 0);
}

TEST_F(GraphicsTest, ResizeScalesTheCanvasToTheWindowWidth) {
    struct Case {
        int windowW, windowH, virtualW, virtualH;
        float scale;
        Vector2 centre;
    };
    // The scale is the window width over the canvas width: 1024 / 512 = 2, 1280 / 512 = 2.5, 1024
    // / 513 ≈ 1.996, and 640 / 512 = 1.25 despite the 1000-high window. The 513 x 321 canvas still
    // centres on (256, 160), so the halves are whole numbers rounded down.
    const Case cases[] = {
        {1024, 576, 512, 320, 2.0f, {256, 160}},
        {1280, 720, 512, 320, 2.5f, {256, 160}},
        {1024, 576, 513, 321, 1024.0f / 513.0f, {256, 160}},
        {640, 1000, 512, 320, 1.25f, {256, 160}},
    };
    for (const Case& c : cases) {
        // The window size is delivered first and the canvas is set after it, so the scale read
        // below uses both new values.
        ResizeWindow(c.windowW, c.windowH);
        graphics().Resize(c.virtualW, c.virtualH);
        EXPECT_FLOAT_EQ(graphics().resolutionScale.x, c.scale);
        EXPECT_FLOAT_EQ(graphics().resolutionScale.y, c.scale) << "the height plays no part";
        EXPECT_EQ(graphics().screenCenter, c.centre);
    }
}

TEST_F(GraphicsTest, WindowResizeKeepsTheVirtualResolutionAndClampsAZeroHeightViewport) {
    // Here the canvas is set before the window changes. The later window size recomputes the
    // scale, 1280 / 512 = 2.5, and the canvas size stays as it was.
    graphics().Resize(512, 320);
    ResizeWindow(1280, 720);
    EXPECT_EQ(tg.game().platform.width, 1280);
    EXPECT_EQ(tg.game().platform.height, 720);
    EXPECT_EQ(graphics().virtualWidth, 512);
    EXPECT_EQ(graphics().virtualHeight, 320);
    EXPECT_FLOAT_EQ(graphics().resolutionScale.x, 2.5f);

    // Minimised: a size of zero. No scene draws over the handler's viewport.
    tg.script().Resize(0, 0);
    tg.game().Step();
    EXPECT_EQ(tg.game().platform.width, 0);
    EXPECT_EQ(tg.game().platform.height, 0);
    // The viewport's width follows the window down to 0, but its height is held at 1.
    EXPECT_EQ(gl().viewport[2], 0);
    EXPECT_EQ(gl().viewport[3], 1);
}

TEST_F(GraphicsTest, SetBlendCallsTheDriverOnlyOnChange) {
    struct Step {
        int blend;
        int calls; // glBlendFunc calls so far
        GLenum source, destination;
    };
    const Step steps[] = {
        {BLEND_ALPHA, 1, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {BLEND_ALPHA, 1, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {BLEND_PREMULTIPLIED, 2, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
        {BLEND_ALPHA, 3, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {BLEND_ADDITIVE, 4, GL_SRC_ALPHA, GL_ONE},
        {BLEND_MULTIPLY, 5, GL_ZERO, GL_SRC_COLOR},
        {0, 5, GL_ZERO, GL_SRC_COLOR},         // recorded; the driver keeps multiply
        {BLEND_MULTIPLY, 6, GL_ZERO, GL_SRC_COLOR}, // so asking for it again calls
        {7, 6, GL_ZERO, GL_SRC_COLOR},
    };
    // Drops the start-up blend calls so the counts in the table start from zero.
    gl().ClearRecord();
    for (const Step& s : steps) {
        // Only a change reaches the driver, and 0 and 7 are stored in blend without any call,
        // leaving the driver's pair as it was.
        graphics().SetBlend(s.blend);
        EXPECT_EQ(graphics().blend, s.blend);
        EXPECT_EQ(gl().Count(HeadlessGLDevice::BLEND_FUNC), s.calls) << "after SetBlend(" << s.blend << ")";
        EXPECT_EQ(gl().blendSource, s.source);
        EXPECT_EQ(gl().blendDestination, s.destination);
    }
}

// How the count builds up: null with nothing bound gives 0; first, twice, gives 1; second gives 2;
// null after it unbinds to 0 and gives 3; a second null stays at 3.
TEST_F(GraphicsTest, BindTextureSkipsTheTextureAlreadyBound) {
    TextureAsset first, second;
    first.texID = 7;
    second.texID = 9;
    const TextureAsset* none = nullptr;
    gl().ClearRecord();

    graphics().BindTexture(none);
    EXPECT_EQ(gl().Count(HeadlessGLDevice::BIND_TEXTURE), 0) << "nothing bound: nothing to unbind";
    graphics().BindTexture(&first);
    graphics().BindTexture(&first);
    EXPECT_EQ(gl().Count(HeadlessGLDevice::BIND_TEXTURE), 1);
    EXPECT_EQ(graphics().boundTexture, 7u);
    graphics().BindTexture(&second);
    graphics().BindTexture(none);
    graphics().BindTexture(none);
    EXPECT_EQ(gl().Count(HeadlessGLDevice::BIND_TEXTURE), 3);
    EXPECT_EQ(gl().boundTexture, 0u);
    EXPECT_EQ(graphics().boundTexture, 0u);
    first.texID = second.texID = 0; // not real textures: nothing to delete
}

TEST_F(GraphicsTest, SetColorPremultipliesOnlyUnderPremultipliedBlend) {
    // Under premultiplied blend each colour channel is multiplied by alpha: (1, 0.5, 0) x 0.5 =
    // (0.5, 0.25, 0), and alpha stays 0.5.
    const Color c(1, 0.5f, 0, 0.5f);
    graphics().SetBlend(BLEND_PREMULTIPLIED);
    graphics().SetColor(c);
    EXPECT_EQ((std::vector<float>(gl().color, gl().color + 4)), (std::vector<float>{0.5f, 0.25f, 0, 0.5f}));
    graphics().SetBlend(BLEND_ALPHA);
    graphics().SetColor(c);
    EXPECT_EQ((std::vector<float>(gl().color, gl().color + 4)), (std::vector<float>{1, 0.5f, 0, 0.5f}));
    graphics().SetColor(Color(2, -1, 0.5f, 1));
    EXPECT_EQ(gl().color[0], 2.0f) << "out-of-range components pass through";
}

TEST_F(GraphicsTest, RenderQuadEmitsOneQuadClockwiseFromTheTopLeft) {
    // Vertices are stored only while this flag is set.
    gl().recordVertices = true;
    gl().ClearRecord();
    // A size of 10 x 4 centred on (100, 50) spans x 95..105 and y 48..52. The texture origin
    // (0.25, 0.5) plus the extent (0.5, 0.25) spans s 0.25..0.75 and t 0.5..0.75. The vertices run
    // top-left, top-right, bottom-right, bottom-left, with y growing downward.
    graphics().RenderQuad(10, 4, {0.25f, 0.5f}, {0.5f, 0.25f}, {100, 50});
    EXPECT_EQ(gl().Count(HeadlessGLDevice::BEGIN), 1);
    EXPECT_EQ(gl().Count(HeadlessGLDevice::END), 1);
    struct V {
        float x, y, s, t;
    };
    const V want[] = {{95, 48, 0.25f, 0.5f}, {105, 48, 0.75f, 0.5f}, {105, 52, 0.75f, 0.75f}, {95, 52, 0.25f, 0.75f}};
    ASSERT_EQ(gl().vertices.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(gl().vertices[i].x, want[i].x) << "vertex " << i;
        EXPECT_EQ(gl().vertices[i].y, want[i].y) << "vertex " << i;
        EXPECT_EQ(gl().vertices[i].s, want[i].s) << "vertex " << i;
        EXPECT_EQ(gl().vertices[i].t, want[i].t) << "vertex " << i;
    }
}

// The fixed state of the frame loop: per frame one flush, one finish and one
// swap; no clearing after start-up.
TEST_F(GraphicsTest, FramesFlushAndFinishOnceAndNeverClear) {
    gl().ClearRecord();
    // These are five frames counted from the record point. Any clear at start-up was dropped by
    // ClearRecord, so a count of zero means the frames themselves never clear.
    tg.RunFrames(5);
    EXPECT_EQ(gl().Count(HeadlessGLDevice::FLUSH), 5);
    EXPECT_EQ(gl().Count(HeadlessGLDevice::FINISH), 5);
    EXPECT_EQ(gl().Count(HeadlessGLDevice::CLEAR), 0);
}

} // namespace
