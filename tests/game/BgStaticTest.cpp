#include "Camera.h"
#include "Random.h"
#include "TestGame.h"
#include "assets/Assets.h"
#include "assets/TextureAsset.h"
#include "bgStatic.h"
#include "mainScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace Vantor;
using Dorn::bgStatic;

namespace {

// A bgStatic in a main scene that has not begun, so each test sets the beat
// pulses itself.
class BgStaticTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::instance->SetContentPath("../Content/");
        deltaTime = Game::kStepSeconds;
        scene = std::make_unique<Dorn::mainScene>();
        background = new bgStatic();
        scene->Add(background);
        scene->ResolveEntityChanges();
    }

    TestGame test;
    std::unique_ptr<Dorn::mainScene> scene;
    bgStatic* background = nullptr;
};

TEST_F(BgStaticTest, ShowsItsFiveImagesWithTheLastHeldTwiceAsLong) {
    std::map<unsigned, int> imageOfTexture;
    for (int i = 0; i < 5; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "static/staticone%03d.png", i);
        TextureAsset* texture = Assets::instance->RequestTexture(name);
        ASSERT_NE(texture, nullptr) << name;
        imageOfTexture[texture->texID] = i;
        texture->RemoveReference(); // the animation's own references keep it loaded
    }

    // The image shown after each step, as runs of (image, steps).
    std::vector<std::pair<int, int>> runs;
    for (int step = 0; step < 80; ++step) {
        background->Update();
        background->Render();
        auto found = imageOfTexture.find(test.headless()->boundTexture);
        ASSERT_NE(found, imageOfTexture.end());
        if (runs.empty() || runs.back().first != found->second)
            runs.push_back({found->second, 0});
        ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(runs[i].first, static_cast<int>(i % 5)) << "run " << i;
    // 0.1 s per image is 6 or 7 steps; the last image stands for two periods.
    for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(runs[i].second, 6.25, 1.0) << "run " << i;
    EXPECT_NEAR(runs[4].second, 12.5, 1.0);
    int cycle = 0;
    for (size_t i = 1; i <= 5; ++i) cycle += runs[i].second;
    EXPECT_NEAR(cycle * Game::kStepSeconds, 0.6, 0.02);
}

TEST_F(BgStaticTest, StaysCentredOnTheCamera) {
    Scene::GetMainCamera()->position = Vector2(300.0f, -40.0f);
    background->Update();
    EXPECT_EQ(background->position, Vector2(300.0f, -40.0f));
}

// At a slow beat: a tint from three draws (first to blue, second to green,
// third to red) scaled so that the brightest channel is `brightness`.
TEST_F(BgStaticTest, TakesANewTintOnEverySlowBeatOnly) {
    background->color.a = 0.1f;
    const Color untinted = background->color;
    for (int step = 0; step < 10; ++step) background->Update();
    EXPECT_EQ(background->color, untinted) << "no beat, no new tint";

    for (float brightness : {0.5f, 0.1f, 0.6f}) {
        SCOPED_TRACE(brightness);
        background->brightness = brightness;
        scene->beat0 = true;
        Random::Seed(4242);
        background->Update();
        scene->beat0 = false;

        Random::Seed(4242);
        float first = Random::Range(0.5f, 1.0f), second = Random::Range(0.5f, 1.0f), third = Random::Range(0.5f, 1.0f);
        float k = brightness / std::max({first, second, third});
        EXPECT_FLOAT_EQ(background->color.r, third * k);
        EXPECT_FLOAT_EQ(background->color.g, second * k);
        EXPECT_FLOAT_EQ(background->color.b, first * k);
        EXPECT_EQ(background->color.a, 0.12f);
        EXPECT_FLOAT_EQ(std::max({background->color.r, background->color.g, background->color.b}), brightness);

        // Between beats a change of brightness waits for the next beat.
        Color tinted = background->color;
        background->brightness = 0.9f;
        background->Update();
        EXPECT_EQ(background->color, tinted);
    }
    // Only beat0 counts.
    Color tinted = background->color;
    scene->beat1 = scene->beat2 = true;
    background->Update();
    EXPECT_EQ(background->color, tinted);
}

TEST(BgStaticOutsideAMainScene, KeepsItsColour) {
    TestGame test;
    Assets::instance->SetContentPath("../Content/");
    Scene scene;
    auto* background = new bgStatic();
    scene.Add(background);
    scene.ResolveEntityChanges();
    Color before = background->color;
    for (int step = 0; step < 100; ++step) background->Update();
    EXPECT_EQ(background->color, before);
}

} // namespace
