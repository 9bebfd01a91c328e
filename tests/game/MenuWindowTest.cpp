#include "SceneDriver.h"

#include "Camera.h"
#include "Text.h"
#include "assets/Assets.h"

#include <cstdio>
#include <functional>

using namespace Vantor;

namespace {

// The window is 1024 x 576 and the canvas 512 x 320 with the camera at the
// origin: a canvas point (x, y) is window pixel ((x + 256) * 2, (y + 160) * 2).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }

    // Pixels in a canvas rectangle that pass `test`.
    int Count(float left, float top, float right, float bottom,
              const std::function<bool(const unsigned char*)>& test) const {
        int count = 0;
        for (int y = static_cast<int>((top + 160) * 2); y < static_cast<int>((bottom + 160) * 2); ++y)
            for (int x = static_cast<int>((left + 256) * 2); x < static_cast<int>((right + 256) * 2); ++x)
                if (x >= 0 && y >= 0 && x < width && y < height && test(At(x, y))) ++count;
        return count;
    }
    int Area(float left, float top, float right, float bottom) const {
        return Count(left, top, right, bottom, [](const unsigned char*) { return true; });
    }
};

bool Bright(const unsigned char* p) { return std::max({p[0], p[1], p[2]}) > 200; }
bool White(const unsigned char* p) { return std::min({p[0], p[1], p[2]}) > 200; }
bool Red(const unsigned char* p) { return p[0] > 150 && p[0] > p[1] + 60 && p[0] > p[2] + 60; }
bool Lit(const unsigned char* p) { return std::max({p[0], p[1], p[2]}) > 8; }
// The static is tinted to at most 0.3 of full brightness.
bool StaticLevel(const unsigned char* p) { return std::max({p[0], p[1], p[2]}) <= 0.3 * 255 + 2; }

Picture Grab(SceneDriver& game, const char* screenshot) {
    Picture picture;
    picture.rgba = game.test.ReadWindow(picture.width, picture.height);
    game.test.SaveScreenshot(screenshot);
    return picture;
}

class MenuWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        game = std::make_unique<SceneDriver>(true);
        game->StartOnMenu();
    }
    std::unique_ptr<SceneDriver> game;
};

TEST_F(MenuWindowTest, ShowsStaticPadsLabelsLogoAndCreditButNoCountdownUntilAPadIsHeld) {
    game->Steps(30);
    Picture idle = Grab(*game, "menu_window_idle.png");
    ASSERT_EQ(idle.width, 1024);
    ASSERT_EQ(idle.height, 576);

    // Static everywhere: the strip above the labels is noisy, lit and dim.
    int strip = idle.Area(-256, -160, 256, -150);
    EXPECT_GT(idle.Count(-256, -160, 256, -150, Lit), strip / 2);
    EXPECT_EQ(idle.Count(-256, -160, 256, -150, StaticLevel), strip);

    // The labels P1..P5 are bright (their brightest channel is full).
    const float labelX[5] = {-224, -144, -48, 64, 160};
    for (float x : labelX) EXPECT_GT(idle.Count(x, -150, x + 50, -88, Bright), 200) << "label at " << x;
    // The platforms: lighter than the static at every pad's centre.
    const float padX[5] = {-192, -96, 0, 96, 192};
    for (float x : padX) {
        int area = idle.Area(x - 30, -10, x + 30, 10);
        EXPECT_LT(idle.Count(x - 30, -10, x + 30, 10, StaticLevel), area / 2) << "platform at " << x;
    }
    // The logo in the bottom-left corner and the credit line beside it.
    EXPECT_GT(idle.Count(-254, 66, -194, 126, [](const unsigned char* p) { return p[0] > 180 && p[2] < 120; }), 200);
    EXPECT_GT(idle.Count(-90, 106, 240, 130, White), 100);
    // No countdown yet.
    EXPECT_EQ(idle.Count(-160, -54, 200, -22, White), 0);

    // Holding every pad: they all turn red, and after a second the countdown shows.
    for (int key : {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5}) game->Press(key);
    game->Steps(100);
    Picture held = Grab(*game, "menu_window_held.png");
    for (float x : padX) {
        int area = held.Area(x - 30, -10, x + 30, 10);
        EXPECT_GT(held.Count(x - 30, -10, x + 30, 10, Red), area / 2) << "held platform at " << x;
    }
    EXPECT_GT(held.Count(-160, -54, 200, -22, White), 500) << "the countdown line";
}

// A heads-up text is scaled before it is rotated: a line turned a quarter turn
// with its y scale at a quarter runs down the screen a quarter of its length.
TEST_F(MenuWindowTest, TextScalesBeforeItRotates) {
    auto* line = new Dorn::Text("HHHH", Assets::instance->RequestFont("font.ttf"));
    line->position = Vector2(0, -100);
    line->rotation = 90.0f;
    line->scale = Vector2(1.0f, 0.25f);
    line->color = Color::white;
    game->Menu()->End();
    game->Steps(1); // the main stand-in is current: a dim picture to draw over
    game->Main()->Add(line);
    game->Steps(1);
    Picture picture = Grab(*game, "text_window_rotated.png");

    int top = picture.height, bottom = -1, left = picture.width, right = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (White(picture.At(x, y)) && x > 400 && x < 640 && y < 240) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    ASSERT_GE(bottom, top) << "the text was not drawn";
    // The font is baked at 64 pixels: four capitals are about 180 canvas pixels
    // long and 46 high. Quartered along the line: about 45 long, 46 wide.
    float length = (bottom - top + 1) / 2.0f;
    float thickness = (right - left + 1) / 2.0f;
    EXPECT_GT(length, 30.0f);
    EXPECT_LT(length, 70.0f);
    EXPECT_GT(thickness, 30.0f);
    EXPECT_LT(thickness, 60.0f);
}

} // namespace
