#include "Platform.h"

#include "Game.h"
#include "Graphics.h"
#include "platform/GLDevice.h"
#include "platform/PlatformBackend.h"
#include "platform/SdlPlatform.h"

namespace Vantor {

Platform* Platform::instance = nullptr;

Platform::Platform(std::unique_ptr<PlatformBackend> backend) : backend(std::move(backend)) {
    if (!this->backend) this->backend = std::make_unique<SdlPlatform>();
    for (int code = 0; code < KEY_COUNT; ++code) keyTable[code] = KeyScancode(code);
    instance = this;
}

Platform::~Platform() {
    if (instance == this) instance = nullptr;
}

bool Platform::Init(const std::string& title) {
    bool created = backend->Init(title, kWindowWidth, kWindowHeight);
    // The device is installed even without a window: with no context its
    // extension loading fails, and that is what ends a failed start-up.
    if (Graphics::instance) Graphics::instance->SetDevice(backend->CreateDevice());
    if (!created) return false;
    int w = 0, h = 0;
    backend->GetSize(w, h);
    HandleResize(w, h);
    return true;
}

void Platform::PumpMessages() {
    PlatformBackend::Events events = backend->PumpEvents();
    if (events.quit) quitRequested = true;
    if (events.resized) HandleResize(events.width, events.height);
    if (quitRequested && Game::instance) Game::instance->quit = true;
    SampleKeys();
}

bool Platform::IsWindowActive() { return backend->IsWindowActive(); }

void Platform::WaitForEvents(int timeoutMs) { backend->WaitForEvents(timeoutMs); }

void Platform::SwapBuffers() { backend->SwapBuffers(); }

uint32_t Platform::GetMilliseconds() { return backend->GetMilliseconds(); }

int64_t Platform::GetCalendarSeconds() { return backend->GetCalendarSeconds(); }

// The size handler: a zero height (minimised) is clamped to 1 for the viewport,
// and the projection is rebuilt for the same virtual resolution. The first size
// arrives from Init, before Graphics::Init has chosen any virtual resolution;
// that one only records the size (Graphics::Init builds the projection).
void Platform::HandleResize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    Graphics* graphics = Graphics::instance;
    if (!graphics) return;
    int viewportHeight = height == 0 ? 1 : height;
    GLDevice& gl = graphics->Device();
    gl.Viewport(0, 0, width, viewportHeight);
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    if (graphics->virtualWidth > 0) graphics->Resize(graphics->virtualWidth, graphics->virtualHeight);
}

void Platform::SampleKeys() {
    for (int code = 0; code < KEY_COUNT; ++code)
        rawKeys[code] = keyTable[code] >= 0 && backend->QueryKey(keyTable[code]);
}

} // namespace Vantor
