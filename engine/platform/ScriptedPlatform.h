#pragma once

#include "platform/PlatformBackend.h"

#include <functional>
#include <vector>

namespace Vantor {

// Drives the engine from a test: a virtual millisecond clock, scripted keys,
// focus and quit, and actions scheduled at virtual times. With no window it
// draws into a HeadlessGLDevice; given a real backend (an SdlPlatform) it uses
// that window and context for drawing while time and input stay scripted.
class ScriptedPlatform : public PlatformBackend {
public:
    explicit ScriptedPlatform(std::unique_ptr<PlatformBackend> window = nullptr);

    // Virtual time advanced by every SwapBuffers, so Game::Main runs a whole
    // game at this frame length without waiting (0 keeps the clock still).
    uint32_t frameMs = 16;
    int64_t calendarSeconds = 0;

    void SetTime(uint32_t ms) { now = ms; }
    void Advance(uint32_t ms) { now += ms; }
    uint32_t Time() const { return now; }

    // Engine key codes.
    void Press(int keyCode);
    void Release(int keyCode);
    // Down and up again before the next sample: reads held in exactly one sample.
    void Tap(int keyCode);
    void SetActive(bool active) { this->active = active; }
    void RequestQuit() { quitPending = true; }
    void Resize(int width, int height);
    // Runs `action` in the first pump at or after virtual time `ms`.
    void At(uint32_t ms, std::function<void()> action);

    bool Init(const std::string& title, int width, int height) override;
    std::unique_ptr<GLDevice> CreateDevice() override;
    void GetSize(int& width, int& height) override;
    Events PumpEvents() override;
    void WaitForEvents(int timeoutMs) override;
    bool IsWindowActive() override { return active; }
    void SwapBuffers() override;
    uint32_t GetMilliseconds() override { return now; }
    int64_t GetCalendarSeconds() override { return calendarSeconds; }
    bool QueryKey(int scancode) override;

private:
    struct Scheduled {
        uint32_t time;
        std::function<void()> action;
    };

    void RunDueActions();

    std::unique_ptr<PlatformBackend> window;
    uint32_t now = 0;
    bool active = true;
    bool quitPending = false;
    bool resizePending = false;
    int width = 1024;
    int height = 576;
    std::vector<Scheduled> schedule;
    std::vector<int> down;          // scan codes held
    std::vector<int> pressedLatch;  // scan codes pressed since their last query
};

} // namespace Vantor
