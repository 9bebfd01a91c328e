/*
 * Implements the scripted backend. Keys are kept as scan codes in two lists, `down` for held keys
 * and `pressedLatch` for presses QueryKey has not yet seen, so a Tap reads true in exactly one
 * query. Virtual time moves only through SwapBuffers (by frameMs), WaitForEvents and the test's
 * SetTime and Advance. Each PumpEvents runs the actions whose time has come, then reports quit and
 * any pending resize; a wrapped real window has its events pumped only for its size.
 */
#include "platform/ScriptedPlatform.h"

#include "KeyCodes.h"
#include "Platform.h"
#include "platform/HeadlessGLDevice.h"

#include <algorithm>

namespace Vantor {

namespace {

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Removes every copy of `x`.
void Erase(std::vector<int>& v, int x) { v.erase(std::remove(v.begin(), v.end(), x), v.end()); }

} // namespace

ScriptedPlatform::ScriptedPlatform(std::unique_ptr<PlatformBackend> window) : window(std::move(window)) {}

// Key codes with no scan code are ignored; neither list ever holds a code twice.
void ScriptedPlatform::Press(int keyCode) {
    int sc = KeyScancode(keyCode);
    if (sc < 0) return;
    if (!Contains(down, sc)) down.push_back(sc);
    if (!Contains(pressedLatch, sc)) pressedLatch.push_back(sc);
}

// The latch is left alone, so a press and release between two queries still reads true once.
void ScriptedPlatform::Release(int keyCode) { Erase(down, KeyScancode(keyCode)); }

void ScriptedPlatform::Tap(int keyCode) {
    int sc = KeyScancode(keyCode);
    if (sc >= 0 && !Contains(pressedLatch, sc)) pressedLatch.push_back(sc);
}

void ScriptedPlatform::Resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    resizePending = true;
}

void ScriptedPlatform::At(uint32_t ms, std::function<void()> action) {
    schedule.push_back({ms, std::move(action)});
}

// With a window, the size comes from the window's drawable size rather than the requested one.
bool ScriptedPlatform::Init(const std::string& title, int w, int h) {
    if (window) {
        if (!window->Init(title, w, h)) return false;
        window->GetSize(width, height);
        return true;
    }
    width = w;
    height = h;
    return true;
}

std::unique_ptr<GLDevice> ScriptedPlatform::CreateDevice() {
    if (window) return window->CreateDevice();
    return std::make_unique<HeadlessGLDevice>();
}

void ScriptedPlatform::GetSize(int& w, int& h) {
    w = width;
    h = height;
}

void ScriptedPlatform::RunDueActions() {
    // Actions may schedule further actions, so take the due ones out first.
    std::vector<Scheduled> due;
    for (auto it = schedule.begin(); it != schedule.end();) {
        // Due once ClockDifference from the action's time to now is not negative.
        if (ClockDifference(now, it->time) >= 0) {
            due.push_back(std::move(*it));
            it = schedule.erase(it);
        } else {
            ++it;
        }
    }
    // Earliest time first; the stable sort keeps actions with equal times in the order At added
    // them.
    std::stable_sort(due.begin(), due.end(),
                     [](const Scheduled& a, const Scheduled& b) { return ClockDifference(b.time, a.time) > 0; });
    // Actions scheduled by these actions go into `schedule` and wait for the next pump, even if
    // already due.
    for (Scheduled& s : due) s.action();
}

PlatformBackend::Events ScriptedPlatform::PumpEvents() {
    Events events;
    if (window) {
        // Keep the real window serviced; its size counts, its input does not.
        Events real = window->PumpEvents();
        // Passed through Resize so it is reported below like a scripted resize.
        if (real.resized) Resize(real.width, real.height);
    }
    RunDueActions();
    // Never cleared, so every pump after RequestQuit reports quit.
    events.quit = quitPending;
    if (resizePending) {
        events.resized = true;
        events.width = width;
        events.height = height;
        resizePending = false;
    }
    return events;
}

// Nothing waits: the clock jumps by the whole timeout, as if no event came.
void ScriptedPlatform::WaitForEvents(int timeoutMs) { now += static_cast<uint32_t>(timeoutMs); }

void ScriptedPlatform::SwapBuffers() {
    if (window) window->SwapBuffers();
    // The clock moves after presenting; with frameMs at 0 it stands still.
    now += frameMs;
}

bool ScriptedPlatform::QueryKey(int scancode) {
    bool held = Contains(down, scancode) || Contains(pressedLatch, scancode);
    // Each query clears the latch, so a tapped key reads true once while a held key reads true
    // until Release.
    Erase(pressedLatch, scancode);
    return held;
}

} // namespace Vantor
