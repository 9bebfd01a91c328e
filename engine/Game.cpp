#include "Game.h"

#include "Scene.h"
#include "platform/GLDevice.h"
#include "platform/PlatformBackend.h"

namespace Vantor {

double deltaTime = 0.0;
Game* Game::instance = nullptr;

static const char* const kDefaultContentPath = "../../Content/";

Game::Game(const std::string& title, std::unique_ptr<PlatformBackend> backend) : platform(std::move(backend)) {
    deltaTime = 0.0;
    instance = this;
    platform.Init(title); // a failure shows up as failed extension loading below
    assets.SetContentPath(kDefaultContentPath);
    input.Reset();
    graphics.Init();
    audio.OpenDevice();
    audio.RegisterDecoders();
}

Game::~Game() {
    // Scenes hold sprites and sounds that reference assets and decks, so they
    // go before the audio system and the asset store are torn down.
    if (nextScene != scene) delete nextScene;
    delete scene;
    nextScene = scene = nullptr;
    if (instance == this) instance = nullptr;
}

void Game::Main() {
    lastTime = platform.GetMilliseconds();
    while (!quit) Step();
}

void Game::Step() {
    Update();
    platform.PumpMessages();
    WaitForFocus();
    if (audio.paused) audio.ResumeAll();
    audio.Update();
    RunFixedSteps();
    if (scene) scene->Render();
    GLDevice& gl = Graphics::Device();
    gl.Flush();
    gl.Finish();
    platform.SwapBuffers();
    SwitchScene();
}

// No update and no drawing while another window has the focus; the wait sleeps
// on window events instead of spinning. A close request ends the wait, so a
// window closed from a task bar without ever getting the focus back still
// closes: that frame runs to its end and Main returns.
void Game::WaitForFocus() {
    while (!platform.IsWindowActive() && !quit) {
        if (!audio.paused) audio.PauseAll();
        platform.WaitForEvents(kFocusWaitMs);
        platform.PumpMessages();
    }
}

void Game::RunFixedSteps() {
    uint32_t now = platform.GetMilliseconds();
    int steps = 0;
    while (ClockDifference(now, lastTime) >= static_cast<int32_t>(kStepMs) && steps < kMaxStepsPerFrame) {
        deltaTime = kStepSeconds;
        input.Update();
        if (scene) scene->Update();
        lastTime += kStepMs;
        ++steps;
    }
    // A frame that fell this far behind drops the rest of its backlog.
    if (steps == kMaxStepsPerFrame) lastTime = now;
    stepsLastFrame = steps;
}

void Game::SetScene(Scene* requested) {
    if (nextScene && nextScene != requested && nextScene != scene) delete nextScene;
    nextScene = requested;
}

void Game::SwitchScene() {
    if (!nextScene) return;
    Scene* old = scene;
    if (old) {
        old->End(); // may request yet another scene
        old->game = nullptr;
    }
    scene = nextScene;
    nextScene = nullptr;
    if (scene) {
        scene->game = this;
        scene->Begin();
    }
    if (old && old != scene) {
        if (Scene::instance == old) Scene::instance = scene;
        delete old;
    }
}

} // namespace Vantor
