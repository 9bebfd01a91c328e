#include "mainScene.h"

#include "Camera.h"
#include "Game.h"
#include "GameSettings.h"
#include "Input.h"
#include "PadMasks.h"
#include "Text.h"
#include "bgStatic.h"
#include "menuScene.h"
#include "platform/GLDevice.h"

#include <cstdio>

namespace Dorn {

using namespace Vantor;

namespace {

constexpr float kBackgroundAlpha = 0.1f;

// One schedule: fires (and moves on by one interval) when the clock passes it.
bool Fire(double& nextTime, double clock, double interval) {
    if (clock <= nextTime) return false;
    nextTime += interval;
    return true;
}

} // namespace

mainScene::mainScene() = default;

// The texts are not entities, so the scene list does not free them; the
// unique_ptrs do. A scene built by the first of the two End runs at a switch
// never begins, and is freed here with nothing to free.
mainScene::~mainScene() = default;

void mainScene::Begin() {
    Graphics::instance->SetBackgroundColor(Color::black);
    Graphics::instance->Resize(kCanvasWidth, kCanvasHeight);
    GetMainCamera()->position = Vector2(0.0f, 0.0f);
    Assets::instance->SetContentPath(kContentPath);

    statusText = std::make_unique<Text>("THE GAME ITSELF IS NOT BUILT YET", Assets::instance->RequestFont(kFontFile));
    statusText->position = Vector2(-200.0f, -20.0f);
    statusText->scale = Vector2(0.25f, 0.25f);
    timerText = std::make_unique<Text>("", Assets::instance->RequestFont(kFontFile));
    timerText->position = Vector2(-200.0f, 20.0f);
    timerText->scale = Vector2(0.25f, 0.25f);

    DefinePadColumnKeys();

    background = new bgStatic();
    Add(background);
    background->color.a = kBackgroundAlpha;
}

void mainScene::Update() {
    Scene::Update();
    if (hasEnded) return;
    playTime += deltaTime;
    RunBeatClock();
    WatchIdle();
}

void mainScene::RunBeatClock() {
    beat0 = beat1 = beat2 = false;
    if (Fire(nextBeat0, playTime, kBeatInterval)) beat0 = true;
    for (double& next : nextBeat1)
        if (Fire(next, playTime, kBeatInterval)) beat1 = true;
    for (double& next : nextBeat2)
        if (Fire(next, playTime, kBeatInterval)) beat2 = true;
}

void mainScene::WatchIdle() {
    char line[64];
    if (dead) {
        deathTime += static_cast<float>(deltaTime);
        std::snprintf(line, sizeof line, "IDLE TOO LONG: BACK TO THE MENU IN %.0f", kIdleDeathToMenu - deathTime);
        timerText->text = line;
        if (deathTime > kIdleDeathToMenu) End();
        return;
    }
    bool anyPadHeld = false;
    for (const PadKeys& pad : kPads)
        if (Input::instance->IsMaskKeyHeld(pad.mask)) anyPadHeld = true;
    idleTime = anyPadHeld ? 0.0f : idleTime + static_cast<float>(deltaTime);
    if (idleTime > kIdleDeath) dead = true;
    std::snprintf(line, sizeof line, "LET GO OF THE PADS FOR %.0f S TO RETURN", kIdleDeath - idleTime);
    timerText->text = line;
}

void mainScene::Render() {
    // Nothing here covers the whole view (the real scene's city does), so the
    // menu's last picture would otherwise stay under the faint static.
    if (!hasEnded) {
        Graphics::Device().Clear(GL_COLOR_BUFFER_BIT);
        Scene::Render();
    }
    if (statusText) statusText->Render();
    if (timerText) timerText->Render();
}

void mainScene::End() {
    Scene::End();
    background = nullptr;
    hasEnded = true;
    Game::instance->SetScene(new menuScene());
}

} // namespace Dorn
