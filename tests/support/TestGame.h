#pragma once

#include "Game.h"
#include "platform/HeadlessGLDevice.h"
#include "platform/ScriptedPlatform.h"

#include <memory>
#include <string>

// A Game driven by a ScriptedPlatform: virtual clock, scripted keys, fixed seed.
// Headless by default (a HeadlessGLDevice records the drawing); with
// `realWindow` it opens a real SDL2 window with OpenGL (needs a display: the
// test runner starts Xvfb) while time and keys stay scripted.
class TestGame {
public:
    explicit TestGame(bool realWindow = false, uint32_t seed = 12345, const std::string& title = "KRESTOVANI");
    ~TestGame();

    Vantor::Game& game() { return *gamePtr; }
    Vantor::ScriptedPlatform& script() { return *scripted; }
    // Null when the game draws into a real window.
    Vantor::HeadlessGLDevice* headless();

    // Runs frames of `frameMs` virtual milliseconds (one update step each at 16).
    void RunFrames(int frames);
    // Runs frames until `ms` of virtual time have passed.
    void RunFor(uint32_t ms);

    // Reads the whole window back as RGBA rows, top row first.
    std::vector<unsigned char> ReadWindow(int& width, int& height);
    // Writes the window to a PNG (for looking at what a test saw).
    void SaveScreenshot(const std::string& path);

private:
    Vantor::ScriptedPlatform* scripted = nullptr;
    std::unique_ptr<Vantor::Game> gamePtr;
};

// True when a display is available for real-window tests.
bool HasDisplay();
