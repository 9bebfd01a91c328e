#include "TestGame.h"

#include "platform/SdlPlatform.h"

#include <cstdlib>
#include <stb_image_write.h>

using namespace Vantor;

TestGame::TestGame(bool realWindow, uint32_t seed, const std::string& title) {
    std::unique_ptr<PlatformBackend> window;
    if (realWindow) window = std::make_unique<SdlPlatform>();
    auto backend = std::make_unique<ScriptedPlatform>(std::move(window));
    scripted = backend.get();
    gamePtr = std::make_unique<Game>(title, std::move(backend));
    Random::Seed(seed);
    gamePtr->lastTime = scripted->Time();
}

TestGame::~TestGame() = default;

HeadlessGLDevice* TestGame::headless() { return dynamic_cast<HeadlessGLDevice*>(&Graphics::Device()); }

void TestGame::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) gamePtr->Step();
}

void TestGame::RunFor(uint32_t ms) {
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
    for (int y = 0; y < height; ++y)
        std::copy(bottomUp.begin() + (height - 1 - y) * row, bottomUp.begin() + (height - y) * row,
                  topDown.begin() + y * row);
    return topDown;
}

void TestGame::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    std::vector<unsigned char> pixels = ReadWindow(w, h);
    stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4);
}

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }
