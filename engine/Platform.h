#pragma once

#include "KeyCodes.h"
#include "platform/PlatformBackend.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vantor {


// Owns the window and its OpenGL context through a backend (SDL2 for play, a
// scripted one for tests), pumps window events once per frame, samples the
// keyboard, and answers whether the window is active.
class Platform {
public:
    static Platform* instance;

    static constexpr int kWindowWidth = 1024;
    static constexpr int kWindowHeight = 576;

    // Engine key code -> platform scan code, -1 for none.
    int keyTable[KEY_COUNT];
    // Client size in pixels, updated on every size notification.
    int width = 0;
    int height = 0;
    // Latest keyboard sample, read by Input::Update.
    bool rawKeys[KEY_COUNT] = {};

    // A null backend means the real SDL2 window.
    explicit Platform(std::unique_ptr<PlatformBackend> backend = nullptr);
    ~Platform();

    bool Init(const std::string& title);
    void PumpMessages();
    bool IsWindowActive();
    // Sleeps until a window event arrives or `timeoutMs` passes.
    void WaitForEvents(int timeoutMs);
    void SwapBuffers();
    uint32_t GetMilliseconds();
    int64_t GetCalendarSeconds();

    PlatformBackend& Backend() { return *backend; }

private:
    void HandleResize(int newWidth, int newHeight);
    void SampleKeys();

    std::unique_ptr<PlatformBackend> backend;
    // The quit request stays pending, like a quit message left in the queue.
    bool quitRequested = false;
};

// Signed difference of two wrapping millisecond clock readings.
inline int32_t ClockDifference(uint32_t later, uint32_t earlier) {
    return static_cast<int32_t>(later - earlier);
}

} // namespace Vantor
