#include "menuScene.h"

#include "Camera.h"
#include "Game.h"
#include "GameSettings.h"
#include "Input.h"
#include "PadMasks.h"
#include "Random.h"
#include "Text.h"
#include "assets/Asset.h"
#include "assets/AudioAsset.h"
#include "audio/Audio.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteSequenceAnimation.h"
#include "mainScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Dorn {

using namespace Vantor;

namespace {

const char* const kMusicFile = "menu.ogg";
const char* const kPadToneFile = "onPad.ogg";

constexpr int kStaticFrames = 8;
constexpr float kStaticFramesPerSecond = 10.0f;
constexpr float kStaticBrightness = 0.3f;
constexpr float kStaticJitter = 4.0f;

constexpr float kLabelY = -90.0f;
constexpr float kLabelX[kPadCount] = {-224.0f, -144.0f, -48.0f, 64.0f, 160.0f};
constexpr float kLabelJitter = 1.0f;
constexpr float kLabelScaleMin = 0.95f;
constexpr float kLabelScaleMax = 1.05f;

constexpr float kPlatformX[kPadCount] = {-192.0f, -96.0f, 0.0f, 96.0f, 192.0f};
constexpr float kPlatformScale = 3.0f;

// Each held pad pulses at its own rate, so two held pads never pulse in step.
double PulseOf(int pad, double t) {
    switch (pad) {
    case 0: return std::cos(20.0 * t);
    case 1: return std::cos(16.3 * t);
    case 2: return std::sin(20.0 * t);
    case 3: return std::cos(13.1 * t);
    default: return std::cos(-11.0 * t);
    }
}

// The tone of a pad sits where the pad sits: P1 fully left, P5 fully right.
constexpr float kPadPan[kPadCount] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
constexpr float kTonePitchMin = 0.5f;
constexpr float kTonePitchMax = 1.5f;

const Vector2 kCreditPosition(-90.0f, 124.0f);
const Vector2 kCreditScale(0.25f, 0.25f);
const Vector2 kLogoPosition(-224.0f, 96.0f);
const Vector2 kCountdownPosition(-160.0f, -20.0f);
const Vector2 kCountdownScale(0.5f, 0.5f);

// Three Random::Percent draws (first to blue, second to green, third to red),
// scaled so that the brightest channel is `brightest`; alpha is left alone.
void SetRandomTint(Color& color, float brightest) {
    float first = Random::Percent();
    float second = Random::Percent();
    float third = Random::Percent();
    float largest = std::max({first, second, third});
    float k = largest > 0.0f ? brightest / largest : 0.0f;
    color.r = third * k;
    color.g = second * k;
    color.b = first * k;
}

std::string StaticFrameName(int index) {
    char name[40];
    std::snprintf(name, sizeof name, "/static/staticthree%d.png", 270 + index);
    return name;
}

// Starts a sound once. The deck keeps its own reference to the file, so the
// one our request took is given back at once.
AudioDeck* PlayOnce(AudioAsset* sound, float pan, float pitch) {
    AudioDeck* deck = Audio::instance->PlaySound(sound, 1, 1.0f, pan, pitch);
    if (sound) sound->RemoveReference();
    return deck;
}

} // namespace

void menuScene::Begin() {
    Graphics::instance->SetBackgroundColor(Color::black);
    Graphics::instance->Resize(kCanvasWidth, kCanvasHeight);
    GetMainCamera()->position = Vector2(0.0f, 0.0f);
    Assets::instance->SetContentPath(kContentPath);

    // Streamed from disk; the deck holds the file for as long as it plays, so
    // the reference of our request is given back at once.
    AudioAsset* menuMusic = Assets::instance->RequestAudio(kMusicFile, true);
    music = Audio::instance->PlayMusic(menuMusic, 1.0f, 0);
    if (menuMusic) menuMusic->RemoveReference();

    // The order of the Adds is the drawing order, back to front.
    AddStatic();
    AddPadLabels();
    AddCredit();
    AddPlatforms();
    DefinePadDigitKeys();
    AddLogo();
    holdTime = 0.0;
    anyPadHeld = false;
    AddCountdown();
}

void menuScene::AddStatic() {
    auto* animation = new SpriteSequenceAnimation(StaticFrameName(0));
    for (int i = 1; i < kStaticFrames; ++i) animation->AddFrame(new Sprite(StaticFrameName(i), -1, -1));
    animation->Add("h", kStaticFrames - 1, kStaticFramesPerSecond);
    animation->Play("h");
    staticEntity = new Entity();
    staticEntity->graphic = animation;
    staticEntity->position = Vector2(0.0f, 0.0f);
    Add(staticEntity);
}

void menuScene::AddPadLabels() {
    for (int i = 0; i < kPadCount; ++i) padLabels[i] = new Text(kPads[i].mask, Assets::instance->RequestFont(kFontFile));
    for (Text* label : padLabels) Add(label);
}

void menuScene::AddCredit() {
    creditText = new Text(kCreditLine, Assets::instance->RequestFont(kFontFile));
    creditText->scale = kCreditScale;
    creditText->position = kCreditPosition;
    Add(creditText);
}

void menuScene::AddPlatforms() {
    for (int i = 0; i < kPadCount; ++i) {
        platforms[i] = new Entity();
        platforms[i]->graphic = new Sprite("platform.png", -1, -1);
        platforms[i]->position = Vector2(kPlatformX[i], 0.0f);
        platforms[i]->scale = Vector2(kPlatformScale, kPlatformScale);
    }
    for (Entity* platform : platforms) Add(platform);
}

void menuScene::AddLogo() {
    logoEntity = new Entity();
    logoEntity->graphic = new Sprite("logo.png", -1, -1);
    logoEntity->position = kLogoPosition;
    Add(logoEntity);
}

void menuScene::AddCountdown() {
    countdownText = new Text("placeholder", Assets::instance->RequestFont(kFontFile));
    countdownText->position = kCountdownPosition;
    countdownText->isVisible = false;
    countdownText->scale = kCountdownScale;
    Add(countdownText);
}

void menuScene::Update() {
    Scene::Update();
    if (hasEnded) return; // the entities are gone; wait for the switch
    ShimmerStatic();
    ShimmerLabels();
    ShimmerPlatforms();
    PlayTappedPads();
    PulseHeldPads();
    RunCountdown();
}

void menuScene::ShimmerStatic() {
    SetRandomTint(staticEntity->color, kStaticBrightness);
    staticEntity->position = Vector2::Random() * kStaticJitter;
}

void menuScene::ShimmerLabels() {
    for (Text* label : padLabels) {
        float y = Random::Range(kLabelScaleMin, kLabelScaleMax);
        float x = Random::Range(kLabelScaleMin, kLabelScaleMax);
        label->scale = Vector2(x, y);
    }
    for (int i = 0; i < kPadCount; ++i)
        padLabels[i]->position = Vector2::Random() * kLabelJitter + Vector2(kLabelX[i], kLabelY);
    for (Text* label : padLabels) SetRandomTint(label->color, 1.0f);
}

void menuScene::ShimmerPlatforms() {
    for (Entity* platform : platforms) platform->color = Color::RandomRGB(1.0f);
    for (Entity* platform : platforms) platform->scale = Vector2(kPlatformScale, kPlatformScale);
}

void menuScene::PlayTappedPads() {
    for (int i = 0; i < kPadCount; ++i) {
        if (!Input::instance->IsMaskKeyPressed(kPads[i].mask)) continue;
        AudioAsset* tone = Assets::instance->RequestAudio(kPadToneFile, true);
        PlayOnce(tone, kPadPan[i], Random::Range(kTonePitchMin, kTonePitchMax));
    }
}

void menuScene::PulseHeldPads() {
    anyPadHeld = false;
    for (int i = 0; i < kPadCount; ++i) {
        if (!Input::instance->IsMaskKeyHeld(kPads[i].mask)) continue;
        anyPadHeld = true;
        float u = Random::Range(0.0f, 0.5f);
        platforms[i]->color = Color(1.0f, u, u, 1.0f);
        float w = static_cast<float>(PulseOf(i, holdTime));
        platforms[i]->scale = Vector2(kPlatformScale, kPlatformScale) + Vector2(1.0f, 1.0f) * w;
    }
}

void menuScene::RunCountdown() {
    if (anyPadHeld) {
        holdTime += deltaTime;
        if (holdTime < kLastCountdownRefresh) {
            char line[64];
            std::snprintf(line, sizeof line, kCountdownFormat, kHoldToStart - holdTime);
            countdownText->text = line;
        }
    } else {
        holdTime = 0.0;
    }

    if (holdTime > kCountdownDelay) {
        countdownText->isVisible = true;
        if (holdTime > kHoldToStart) End();
    } else {
        countdownText->isVisible = false;
    }
}

// Runs twice at a switch: once from Update when the hold is complete, and once
// more from the engine as it switches. The second run finds nothing left to
// remove or stop, and its fresh main scene replaces (and frees) the first one.
void menuScene::End() {
    Scene::End();
    Audio::instance->StopMusic(0);
    music = nullptr;
    for (Text*& label : padLabels) label = nullptr;
    for (Entity*& platform : platforms) platform = nullptr;
    creditText = countdownText = nullptr;
    staticEntity = logoEntity = nullptr;
    hasEnded = true;
    Game::instance->SetScene(new mainScene());
}

} // namespace Dorn
