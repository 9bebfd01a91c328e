#pragma once

#include "Game.h"
#include "platform/HeadlessGLDevice.h"
#include "platform/ScriptedPlatform.h"
#include "platform/SdlPlatform.h"

#include <memory>
#include <string>

// A Game driven by a ScriptedPlatform: virtual clock, scripted keys, fixed seed.
// Headless by default (a HeadlessGLDevice records the drawing); with
// `openWindow` it opens a real SDL2 window with OpenGL (needs a display: the
// test runner starts Xvfb) while time and keys stay scripted.
class TestGame {
public:
    explicit TestGame(bool openWindow = false, uint32_t seed = 12345, const std::string& title = "KRESTOVANI");
    ~TestGame();

    Vantor::Game& game() { return *gamePtr; }
    Vantor::ScriptedPlatform& script() { return *scripted; }
    // Null when the game draws into a real window.
    Vantor::HeadlessGLDevice* headless();

    // Runs frames of `frameMs` virtual milliseconds (one update step each at 16).
    void RunFrames(int frames);
    // Runs frames until `ms` of virtual time have passed.
    void RunFor(uint32_t ms);

    // Reads the whole back buffer as RGBA rows, top row first. After a frame's
    // buffer swap the back buffer is undefined, so read what RenderAndRead draws.
    std::vector<unsigned char> ReadWindow(int& width, int& height);
    // Draws the current scene the way a frame does (without presenting it) and
    // reads the picture back: what the next swap would show.
    std::vector<unsigned char> RenderAndRead(int& width, int& height);
    // Writes RenderAndRead's picture to a PNG (for looking at what a test saw).
    void SaveScreenshot(const std::string& path);

    // The real window under the scripted clock; null when headless.
    Vantor::SdlPlatform* window() { return realWindow; }

private:
    Vantor::ScriptedPlatform* scripted = nullptr;
    Vantor::SdlPlatform* realWindow = nullptr;
    std::unique_ptr<Vantor::Game> gamePtr;
};

// True when a display is available for real-window tests.
bool HasDisplay();

// One RGBA pixel of a top-row-first picture.
struct Pixel {
    unsigned char r, g, b, a;
    bool operator==(const Pixel&) const = default;
};
Pixel PixelAt(const std::vector<unsigned char>& rgba, int width, int x, int y);
