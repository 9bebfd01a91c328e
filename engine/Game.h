#pragma once

#include "Graphics.h"
#include "Input.h"
#include "Platform.h"
#include "Random.h"
#include "assets/Assets.h"
#include "audio/Audio.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vantor {

class Scene;

// Seconds per update step: exactly 0.016 during every update.
extern double deltaTime;

// The root of the engine: brings every subsystem up in a fixed order, runs
// fixed 16 ms update steps (at most four per frame), renders once per frame and
// switches scenes only at the very end of a frame, after presentation.
//
// The Game owns its scenes: a requested scene that a later request replaces,
// and a scene that has been switched away from, are deleted, so going round the
// menu/game cycle for hours does not grow memory.
class Game {
public:
    static Game* instance;

    static constexpr uint32_t kStepMs = 16;
    static constexpr double kStepSeconds = 0.016;
    static constexpr int kMaxStepsPerFrame = 4;
    // How long the inactive-window wait sleeps between checks for focus.
    static constexpr int kFocusWaitMs = 10;

    // Members in construction order; destroyed in reverse.
    Platform platform;
    Input input;
    Graphics graphics;
    Assets assets;
    Random random;
    Audio audio;

    bool quit = false;
    Scene* scene = nullptr;
    Scene* nextScene = nullptr;
    uint32_t lastTime = 0;

    // A null backend opens the real SDL2 window; tests pass a ScriptedPlatform.
    explicit Game(const std::string& title, std::unique_ptr<PlatformBackend> backend = nullptr);
    virtual ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    virtual void Update() {}
    void Main();
    void Step();
    // Takes ownership; a later request in the same frame replaces (and frees) it.
    void SetScene(Scene* requested);
    // Steps run by the latest frame (0 to 4): for tests and diagnostics.
    int StepsLastFrame() const { return stepsLastFrame; }

private:
    void WaitForFocus();
    void RunFixedSteps();
    void SwitchScene();

    int stepsLastFrame = 0;
};

} // namespace Vantor
