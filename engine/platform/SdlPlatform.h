#pragma once

#include "platform/PlatformBackend.h"

#include <SDL2/SDL.h>

#include <cstdint>

namespace Vantor {

// The real window: SDL2 with a legacy (compatibility profile) OpenGL context.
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
