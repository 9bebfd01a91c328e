#include "platform/SdlPlatform.h"

#include "platform/OpenGLDevice.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace Vantor {

static constexpr int kDefaultRefreshRate = 60;

SdlPlatform::SdlPlatform() {
    // The clock and the keyboard are asked for before the window exists.
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS);
}

SdlPlatform::~SdlPlatform() {
    Release();
    SDL_Quit();
}

// Without a display SDL would fall back to its offscreen driver: a "window"
// nobody sees that never gets the focus, so the game would wait forever. The
// engine wants a real window or none (and then ends with exit code 1), unless a
// driver was chosen on purpose through SDL_VIDEODRIVER.
static bool HasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

static bool IsInvisibleDriver(const char* driver) {
    if (std::getenv("SDL_VIDEODRIVER") || !driver) return false;
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

bool SdlPlatform::Init(const std::string& title, int width, int height) {
    if (!HasDisplay()) return false;
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    videoStarted = true;
    if (IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        Release();
        return false;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Release();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
        Release();
        return false;
    }

    SDL_GL_SetSwapInterval(1); // may be refused; PaceFrame covers that
    SDL_DisplayMode mode;
    int refresh = kDefaultRefreshRate;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.refresh_rate > 0)
        refresh = mode.refresh_rate;
    frameTicks = SDL_GetPerformanceFrequency() / static_cast<uint64_t>(refresh);

    SDL_DisableScreenSaver();
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
    return true;
}

void SdlPlatform::Release() {
    if (context) SDL_GL_DeleteContext(context);
    context = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
}

std::unique_ptr<GLDevice> SdlPlatform::CreateDevice() { return std::make_unique<OpenGLDevice>(); }

void SdlPlatform::GetSize(int& width, int& height) {
    width = height = 0;
    if (window) SDL_GL_GetDrawableSize(window, &width, &height);
}

PlatformBackend::Events SdlPlatform::PumpEvents() {
    Events events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            events.quit = true;
            break;
        case SDL_KEYDOWN:
            // Auto-repeat changes nothing: the key is already down.
            if (!e.key.repeat && e.key.keysym.scancode < SDL_NUM_SCANCODES)
                pressedSinceQuery[e.key.keysym.scancode] = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED) {
                events.resized = true;
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    events.width = events.height = 0;
                    continue;
                }
                GetSize(events.width, events.height);
            }
            break;
        default:
            break;
        }
    }
    return events;
}

void SdlPlatform::WaitForEvents(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

bool SdlPlatform::IsWindowActive() {
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlPlatform::SwapBuffers() {
    if (!window) return;
    SDL_GL_SwapWindow(window);
    PaceFrame();
}

// Sleeps away what is left of one display refresh since the previous swap. With
// a working vsync the swap has already waited, so this sleeps next to nothing.
void SdlPlatform::PaceFrame() {
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastSwap != 0 && now - lastSwap < frameTicks) {
        uint64_t remaining = frameTicks - (now - lastSwap);
        uint32_t ms = static_cast<uint32_t>(remaining * 1000 / SDL_GetPerformanceFrequency());
        if (ms > 0) SDL_Delay(ms);
        now = SDL_GetPerformanceCounter();
    }
    lastSwap = now;
}

uint32_t SdlPlatform::GetMilliseconds() { return SDL_GetTicks(); }

int64_t SdlPlatform::GetCalendarSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

bool SdlPlatform::QueryKey(int scancode) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    bool down = scancode < count && state[scancode];
    bool held = down || pressedSinceQuery[scancode];
    pressedSinceQuery[scancode] = false;
    return held;
}

} // namespace Vantor
