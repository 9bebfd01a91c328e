/*
 * Builds a Game on a ScriptedPlatform, which may wrap a real SDL window, seeds the random
 * generator, and steps the game on the scripted clock. Pixels are read back through the current
 * graphics device and flipped into top-row-first order for the tests.
 */
#include "TestGame.h"

#include "Scene.h"

#include <cstdlib>
#include <stb_image_write.h>

using namespace Vantor;

TestGame::TestGame(bool openWindow, uint32_t seed, const std::string& title) {
    // Machines without a sound card: OpenAL Soft's null output keeps the audio
    // system working and quiet, unless a test has chosen an output itself.
    if (!std::getenv("ALSOFT_DRIVERS") && !std::getenv("ALSOFT_CONF")) setenv("ALSOFT_DRIVERS", "null", 0);
    std::unique_ptr<PlatformBackend> window;
    if (openWindow) {
        window = std::make_unique<SdlPlatform>();
        // A raw pointer is kept before ownership moves into the ScriptedPlatform and then into the
        // Game, so it stays valid for as long as gamePtr lives.
        realWindow = static_cast<SdlPlatform*>(window.get());
    }
    auto backend = std::make_unique<ScriptedPlatform>(std::move(window));
    scripted = backend.get();
    gamePtr = std::make_unique<Game>(title, std::move(backend));
    Random::Seed(seed);
    // Starts the game's frame timing at the scripted clock's present reading.
    gamePtr->lastTime = scripted->Time();
}

TestGame::~TestGame() = default;

// The dynamic_cast gives null whenever the active device is not a HeadlessGLDevice.
HeadlessGLDevice* TestGame::headless() { return dynamic_cast<HeadlessGLDevice*>(&Graphics::Device()); }

void TestGame::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) gamePtr->Step();
}

void TestGame::RunFor(uint32_t ms) {
    // Comparing through ClockDifference stops once the clock is at or past end, so the last frame
    // may run past end by part of a frame.
    uint32_t end = scripted->Time() + ms;
    while (ClockDifference(end, scripted->Time()) > 0) gamePtr->Step();
}

std::vector<unsigned char> TestGame::ReadWindow(int& width, int& height) {
    width = gamePtr->platform.width;
    height = gamePtr->platform.height;
    std::vector<unsigned char> bottomUp(static_cast<size_t>(width) * height * 4);
    Graphics::Device().ReadPixels(0, 0, width, height, bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    size_t row = static_cast<size_t>(width) * 4;
    // ReadPixels fills rows bottom row first, so output row y comes from source row height-1-y.
    // With height 4, output row 0 is copied from source row 3.
    for (int y = 0; y < height; ++y)
        std::copy(bottomUp.begin() + (height - 1 - y) * row, bottomUp.begin() + (height - y) * row,
                  topDown.begin() + y * row);
    return topDown;
}

std::vector<unsigned char> TestGame::RenderAndRead(int& width, int& height) {
    if (gamePtr->scene) gamePtr->scene->Render();
    Graphics::Device().Finish();
    return ReadWindow(width, height);
}

void TestGame::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    std::vector<unsigned char> pixels = RenderAndRead(w, h);
    stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4);
}

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

Pixel PixelAt(const std::vector<unsigned char>& rgba, int width, int x, int y) {
    // With width 10, pixel (2, 3) starts at byte (3*10+2)*4 = 128.
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}
