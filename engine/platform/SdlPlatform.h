#pragma once

#include "platform/PlatformBackend.h"

#include <SDL2/SDL.h>

#include <cstdint>

namespace Vantor {

// The real window: SDL2 with a legacy (compatibility profile) OpenGL context.
//
// Active means "has the keyboard focus" (SDL_WINDOW_INPUT_FOCUS). Init asks the
// X server for the focus itself, so the rule also holds on a bare X server with
// no window manager (Xvfb): the server grants it and SDL reports it at the first
// pump. With a window manager, focus follows the user's clicks as usual.
class SdlPlatform : public PlatformBackend {
public:
    SdlPlatform();
    ~SdlPlatform() override;

    bool Init(const std::string& title, int width, int height) override;
    std::unique_ptr<GLDevice> CreateDevice() override;
    void GetSize(int& width, int& height) override;
    Events PumpEvents() override;
    void WaitForEvents(int timeoutMs) override;
    bool IsWindowActive() override;
    void SwapBuffers() override;
    uint32_t GetMilliseconds() override;
    int64_t GetCalendarSeconds() override;
    bool QueryKey(int scancode) override;

    // The window, for tests that act on it as a user or a window manager would.
    SDL_Window* Window() const { return window; }

private:
    void Release();
    void PaceFrame();

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    // Where the driver will not sync to the display (Xvfb, some remote X), the
    // loop sleeps to the refresh rate itself instead of drawing flat out.
    uint64_t frameTicks = 0;
    uint64_t lastSwap = 0;
    // Keys that went down since their last query, so taps between samples count.
    bool pressedSinceQuery[SDL_NUM_SCANCODES] = {};
};

} // namespace Vantor
