#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Vantor {

class GLDevice;

// What the frame loop needs from the operating system: one window with a legacy
// OpenGL context, its events, the keyboard, and the clocks. The SDL2 backend is
// the real one; the scripted backend drives the engine from a test with a
// virtual clock and scripted keys.
class PlatformBackend {
public:
    // What one pump of window events reported.
    struct Events {
        bool quit = false;
        bool resized = false;
        int width = 0;
        int height = 0;
    };

    virtual ~PlatformBackend() = default;

    // Creates the window and context and makes the context current.
    virtual bool Init(const std::string& title, int width, int height) = 0;
    // The device that draws into the window created by Init.
    virtual std::unique_ptr<GLDevice> CreateDevice() = 0;
    // Client (drawable) size in pixels.
    virtual void GetSize(int& width, int& height) = 0;
    virtual Events PumpEvents() = 0;
    // Blocks for at most `timeoutMs` until a window event arrives. Used while the
    // window is inactive, so that waiting for focus does not burn a core.
    virtual void WaitForEvents(int timeoutMs) = 0;
    virtual bool IsWindowActive() = 0;
    virtual void SwapBuffers() = 0;
    // Wrapping millisecond counter.
    virtual uint32_t GetMilliseconds() = 0;
    virtual int64_t GetCalendarSeconds() = 0;
    // True if the key (a platform scan code) is down now or went down since the
    // previous query of that key, so a tap between two samples is never lost.
    virtual bool QueryKey(int scancode) = 0;
};

} // namespace Vantor
