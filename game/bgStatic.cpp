#include "bgStatic.h"

#include "Camera.h"
#include "Random.h"
#include "Scene.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteSequenceAnimation.h"
#include "mainScene.h"

#include <algorithm>
#include <cstdio>

namespace Dorn {

using namespace Vantor;

namespace {

constexpr int kFrameCount = 5;
// One past the last image: the range ends on a frame without a picture, so the
// last image stays up for a second period and the flicker does not look looped.
constexpr int kEndFrame = 5;
constexpr float kFramesPerSecond = 10.0f;
constexpr float kTintAlpha = 0.12f;

std::string FrameName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "static/staticone%03d.png", index);
    return name;
}

} // namespace

bgStatic::bgStatic() {
    position = Vector2(0.0f, 0.0f);
    animation = new SpriteSequenceAnimation(FrameName(0));
    for (int i = 1; i < kFrameCount; ++i) animation->AddFrame(new Sprite(FrameName(i), -1, -1));
    animation->Add("static1", kEndFrame, kFramesPerSecond);
    animation->Play("static1");
    graphic = animation;
}

void bgStatic::Update() {
    Entity::Update();
    if (Camera* camera = Scene::GetMainCamera()) position = camera->position;
    // Only a main scene keeps the music clock; elsewhere the static keeps its colour.
    auto* clock = dynamic_cast<mainScene*>(scene);
    if (clock && clock->beat0) TakeNewTint();
}

void bgStatic::TakeNewTint() {
    float first = Random::Range(0.5f, 1.0f);
    float second = Random::Range(0.5f, 1.0f);
    float third = Random::Range(0.5f, 1.0f);
    color = Color(third, second, first, kTintAlpha);
    float brightest = std::max({color.r, color.g, color.b});
    float k = brightness / brightest; // never 0: every channel is at least 0.5
    color.r *= k;
    color.g *= k;
    color.b *= k;
}

} // namespace Dorn
