// A city drawn through a camera into a real window (OpenGL under Xvfb).
#include "city.h"
#include "cityTile.h"

#include "Camera.h"
#include "Graphics.h"
#include "Scene.h"
#include "TestGame.h"
#include "assets/Assets.h"
#include "platform/GLDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Dorn;
using namespace Vantor;

namespace {

// The least a game scene does for its city: the tiles update and draw as
// entities, the city follows the camera and draws its slices on top, and the
// lights stay on.
class cityTestScene : public Scene {
public:
    std::unique_ptr<city> cityMap;
    bool drawSlices = true;

    void Begin() override {
        Graphics::instance->SetBackgroundColor(Color::black);
        Graphics::instance->Resize(512, 320);
        Assets::instance->SetContentPath("../Content/");
        cityMap = std::make_unique<city>(this);
        GetMainCamera()->position = Vector2::zero;
    }

    void Update() override {
        cityMap->flash = 1.0f;
        Scene::Update();
        cityMap->Update();
        const Vector2 eye = GetMainCamera()->position;
        cityMap->focusX = static_cast<int>(std::floor(cityMap->offsetX + (eye.x + 64.0f) / 128.0f));
        cityMap->focusY = static_cast<int>(std::floor(cityMap->offsetY + (eye.y + 64.0f) / 128.0f));
    }

    void Render() override {
        Scene::Render();
        if (drawSlices) cityMap->Render();
    }
};

struct Pixel {
    int r, g, b;
};

class CityWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "no display";
        game = std::make_unique<TestGame>(true, 7);
        scene = new cityTestScene();
        game->game().SetScene(scene);
        // The first frame begins the scene; the next ones settle the slices
        // and let the sprites pick up their textures' blend mode.
        game->RunFrames(20);
    }

    // Clears and draws one picture, then reads it back.
    void Draw() {
        GLDevice& gl = Graphics::Device();
        gl.Clear(GL_COLOR_BUFFER_BIT);
        scene->Render();
        gl.Finish();
        pixels = game->ReadWindow(width, height);
    }

    Pixel At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    // Window pixel of a world point, for a camera with no rotation or zoom.
    void ToWindow(const Vector2& world, int& x, int& y) const {
        const Graphics& g = *Graphics::instance;
        const Vector2 eye = Scene::GetMainCamera()->position;
        x = static_cast<int>((world.x - eye.x + g.screenCenter.x) * g.resolutionScale.x);
        y = static_cast<int>((world.y - eye.y + g.screenCenter.y) * g.resolutionScale.y);
    }

    void LookAt(const Vector2& where) {
        Scene::GetMainCamera()->position = where;
        game->RunFrames(1);
    }

    std::unique_ptr<TestGame> game;
    cityTestScene* scene = nullptr;
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
};

TEST_F(CityWindow, ShowsTheCityAroundTheOriginWithEveryTileDrawn) {
    Draw();
    game->SaveScreenshot("city_window_origin.png");
    int lit = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Pixel p = At(x, y);
            if (p.r + p.g + p.b > 30) ++lit;
        }
    // The ground covers the window; only dark picture details stay dark.
    EXPECT_GT(lit, width * height * 9 / 10);

    // A wider view for looking at how the roads join (saved, not measured).
    Camera* camera = Scene::GetMainCamera();
    camera->scale = Vector2(0.3f, 0.3f);
    Draw();
    game->SaveScreenshot("city_window_wide.png");

    // Down on a street, zoomed out as in play: the buildings should rise
    // towards the viewer (saved for looking at).
    camera->scale = Vector2(0.75f, 0.75f);
    city& c = *scene->cityMap;
    for (int x = 8; x < 24; ++x)
        for (int y = 8; y < 24; ++y)
            if (c.tiles[x][y]->kind == KIND_CROSSING && camera->position == Vector2::zero) LookAt(c.tiles[x][y]->position);
    Draw();
    game->SaveScreenshot("city_window_street.png");
    camera->scale = Vector2::one;
}

// With the camera over a tall building next to a road, the building's upper
// slices spread over the road beside it: there the picture shows the building
// and not the road, which it did with the slices left out.
TEST_F(CityWindow, BuildingsRiseOverTheRoadsBesideThem) {
    city& c = *scene->cityMap;
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    cityTile* building = nullptr;
    int towardX = 0, towardY = 0;
    for (int x = 2; x < 30 && !building; ++x)
        for (int y = 2; y < 30 && !building; ++y) {
            if (c.tiles[x][y]->kind < KIND_BUILDING_FIRST || c.tiles[x][y]->levels < 12) continue;
            for (const auto& step : steps)
                if (cityPlan::IsRoad(c.tiles[x + step[0]][y + step[1]]->kind)) {
                    building = c.tiles[x][y];
                    towardX = step[0], towardY = step[1];
                    break;
                }
        }
    ASSERT_NE(building, nullptr) << "no tall building beside a road";

    // Every raised tile in pure blue; the roads stay grey.
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y)
            if (c.tiles[x][y]->levels > 0) c.tiles[x][y]->baseColor = Color(0, 0, 1, 1);
    LookAt(building->position);
    game->RunFrames(1);

    scene->drawSlices = false;
    Draw();
    int px = 0, py = 0;
    ToWindow(building->position + Vector2(towardX * 100.0f, towardY * 100.0f), px, py);
    ASSERT_TRUE(px >= 0 && px < width && py >= 0 && py < height) << px << "," << py;
    Pixel ground = At(px, py);
    EXPECT_GT(ground.r, 40) << "the road beside the building";
    EXPECT_NEAR(ground.r, ground.b, 20) << "a grey road";

    scene->drawSlices = true;
    Draw();
    game->SaveScreenshot("city_window_building.png");
    Pixel raised = At(px, py);
    EXPECT_LT(raised.r, 10);
    EXPECT_LT(raised.g, 10);
    EXPECT_GT(raised.b, 40);

    // Straight below the camera the building's top covers its own ground.
    int cx = 0, cy = 0;
    ToWindow(building->position, cx, cy);
    Pixel top = At(cx, cy);
    EXPECT_LT(top.r, 10);
    EXPECT_GT(top.b, 40);
}

} // namespace
