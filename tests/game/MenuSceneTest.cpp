/*
 * Tests of the menu scene, driven through SceneDriver, which starts the game on the menu, advances
 * it in fixed 16 ms steps and presses or releases keys between steps. Most tests read the menu's
 * fields after some steps: its entity order and layout, the fixed order of its random draws, the
 * hold time that shows a countdown after one second and starts a game past six, the pulse and tone
 * of each pad, and its music. Others check End and the scene switch that follows, and that Escape
 * ends the process.
 */
#include "SceneDriver.h"

#include "Camera.h"
#include "Input.h"
#include "Random.h"
#include "Text.h"
#include "audio/AudioDecoder.h"

#include <algorithm>
#include <cmath>

using namespace Vantor;
using Dorn::menuScene;

namespace {

// Digit keys 1 to 5 select pads 0 to 4, the same index as platforms and padLabels.
constexpr int kPadKeys[5] = {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5};

// Each test gets a fresh SceneDriver already on the menu; menu() records a failure when the
// current scene is not a menu.
class MenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override { game.StartOnMenu(); }

    menuScene& menu() {
        menuScene* m = game.Menu();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    // The countdown text is written even while the label is hidden, as the release test shows.
    std::string Countdown() { return menu().countdownText->text; }

    SceneDriver game;
};

TEST_F(MenuSceneTest, BuildsItsPictureBackToFront) {
    // One step so the menu has built its entities; index 0 is the static, 1 to 5 the labels, 6 the
    // credit, 7 to 11 the platforms, 12 the logo and 13 the countdown.
    game.Steps(1);
    const std::vector<Entity*>& entities = menu().entities;
    // static, five labels, credit, five platforms, logo, countdown
    ASSERT_EQ(entities.size(), 14u);
    EXPECT_EQ(entities.front(), menu().staticEntity);
    EXPECT_EQ(entities.back(), menu().countdownText);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(entities[1 + i], menu().padLabels[i]);
        EXPECT_EQ(menu().padLabels[i]->text, "P" + std::to_string(i + 1));
        EXPECT_EQ(entities[7 + i], menu().platforms[i]);
        // Platforms stand 96 apart, so pad 0 is at -192 and pad 4 at 192.
        EXPECT_EQ(menu().platforms[i]->position, Vector2(-192.0f + 96.0f * i, 0.0f));
    }
    EXPECT_EQ(entities[6], menu().creditText);
    EXPECT_EQ(entities[12], menu().logoEntity);
    EXPECT_FALSE(menu().countdownText->isVisible);
    EXPECT_EQ(menu().countdownText->text, "placeholder");

    // The credit line: one line of capitals at a quarter of the font's size.
    const std::string& credit = menu().creditText->text;
    EXPECT_FALSE(credit.empty());
    EXPECT_TRUE(std::none_of(credit.begin(), credit.end(), [](char c) { return std::islower(c) || c == '\n'; }));
    EXPECT_EQ(menu().creditText->scale, Vector2(0.25f, 0.25f));
    EXPECT_EQ(Scene::GetMainCamera()->position, Vector2(0.0f, 0.0f));
    EXPECT_EQ(Graphics::instance->virtualWidth, 512);
    EXPECT_EQ(Graphics::instance->virtualHeight, 320);
}

// A seeded run must replay exactly, so every step draws its random numbers in
// one fixed order. Replaying the generator from the same seed must give what
// the step produced.
TEST_F(MenuSceneTest, DrawsItsRandomNumbersInTheFixedOrder) {
    // The first step runs before seeding; the second runs from the seed, and reseeding lets the
    // checks below redraw the same numbers. Each check must draw in the order the step did, so
    // moving any of them breaks the test.
    game.Steps(1);
    Random::Seed(777);
    game.Steps(1);
    Random::Seed(777);

    // Three draws scaled so the largest channel is `brightest`: draws 0.2, 0.4, 0.8 with brightest
    // 1 give k = 1.25, so red 1.0, green 0.5, blue 0.25.
    auto tint = [](float brightest) {
        float first = Random::Percent(), second = Random::Percent(), third = Random::Percent();
        float k = brightest / std::max({first, second, third});
        return Color(third * k, second * k, first * k);
    };
    auto expectRgb = [](const Color& actual, const Color& expected) {
        EXPECT_FLOAT_EQ(actual.r, expected.r);
        EXPECT_FLOAT_EQ(actual.g, expected.g);
        EXPECT_FLOAT_EQ(actual.b, expected.b);
    };

    expectRgb(menu().staticEntity->color, tint(0.3f));
    // The static's jitter: one random vector times 4, drawn after its tint.
    EXPECT_EQ(menu().staticEntity->position, Vector2::Random() * 4.0f);
    for (Dorn::Text* label : menu().padLabels) {
        // y is drawn before x.
        float y = Random::Range(0.95f, 1.05f);
        float x = Random::Range(0.95f, 1.05f);
        EXPECT_EQ(label->scale, Vector2(x, y));
    }
    // Base x of each label; y is -90, and one random vector is added.
    const float labelX[5] = {-224, -144, -48, 64, 160};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(menu().padLabels[i]->position, Vector2::Random() + Vector2(labelX[i], -90.0f));
    for (Dorn::Text* label : menu().padLabels) expectRgb(label->color, tint(1.0f));
    for (Entity* platform : menu().platforms) {
        // With no pad held each platform takes a fresh RandomRGB colour and keeps scale 3.
        Color expected = Color::RandomRGB(1.0f);
        EXPECT_EQ(platform->color, expected);
        EXPECT_EQ(platform->scale, Vector2(3.0f, 3.0f));
    }
}

TEST_F(MenuSceneTest, CountdownAppearsAfterOneSecondAndCountsDownWithOneDecimal) {
    game.Press(KEY_3);
    int shownAt = 0;
    // Stops at the first step that shows the countdown, or after 69 steps.
    for (int step = 1; step <= 69 && !shownAt; ++step) {
        game.Steps(1);
        if (menu().countdownText->isVisible) shownAt = step;
    }
    // Visible from the first step whose hold time exceeds one second.
    EXPECT_EQ(shownAt, 63); // 63 x 16 ms = 1.008 s
    game.Steps(69 - 63);    // 1.104 s held
    // 6 - 1.104 = 4.896 reads 4.9, so the time left is rounded to one decimal, not cut.
    EXPECT_EQ(Countdown(), "TIME LEFT TO START: 4.9");
    game.Steps(368 - 69);   // 5.888 s: the last refresh
    EXPECT_EQ(Countdown(), "TIME LEFT TO START: 0.1");
    game.Steps(374 - 368);  // 5.984 s: no refresh under way to the end
    // 0.016 s left would round to 0.0, yet the text still reads 0.1.
    EXPECT_EQ(Countdown(), "TIME LEFT TO START: 0.1");
    EXPECT_TRUE(menu().countdownText->isVisible);
}

TEST_F(MenuSceneTest, HoldingStartsAGameInTheFirstStepPastSixSeconds) {
    game.Press(KEY_2);
    double lastHold = 0.0;
    int steps = 0;
    // Runs until the menu is no longer current, with 400 steps as a bound.
    while (game.Menu() && steps < 400) {
        EXPECT_LE(game.Menu()->holdTime, 6.0);
        lastHold = game.Menu()->holdTime;
        game.Steps(1);
        ++steps;
    }
    ASSERT_NE(game.Main(), nullptr);
    // The last hold seen is at most 6.0, and one more step takes it past 6.0.
    EXPECT_GT(lastHold + 0.016, 6.0);
    // 16 ms steps: six seconds of holding, give or take the step.
    EXPECT_GE(steps, 374);
    EXPECT_LE(steps, 376);
}

TEST_F(MenuSceneTest, ExactlySixSecondsHeldDoesNotStartTheGame) {
    game.Press(KEY_4);
    game.Steps(1);
    // Set so that the next step brings holdTime to exactly 6.0; the ASSERT_EQ below depends on
    // that sum being exact.
    menu().holdTime = 6.0 - deltaTime;
    game.Steps(1);
    ASSERT_NE(game.Menu(), nullptr);
    ASSERT_EQ(menu().holdTime, 6.0);
    game.Steps(1);
    // Only a hold strictly past six seconds starts the game.
    EXPECT_NE(game.Main(), nullptr);
}

TEST_F(MenuSceneTest, ReleasingBeforeOneSecondNeverShowsTheCountdownAndStartsOver) {
    game.Press(KEY_5);
    // 56 steps are 0.896 s, short of the one second that shows the countdown.
    for (int step = 0; step < 56; ++step) { // 0.896 s
        game.Steps(1);
        EXPECT_FALSE(menu().countdownText->isVisible);
    }
    EXPECT_GT(menu().holdTime, 0.8);
    game.Release(KEY_5);
    game.Steps(1);
    EXPECT_EQ(menu().holdTime, 0.0);
    EXPECT_FALSE(menu().countdownText->isVisible);
    // 6 - 0.896 = 5.104 reads 5.1: written though never shown.
    EXPECT_EQ(Countdown(), "TIME LEFT TO START: 5.1"); // the text stays as it was

    game.Press(KEY_5);
    game.Steps(1);
    // The hold counts again from zero, including the step of the press.
    EXPECT_DOUBLE_EQ(menu().holdTime, 0.016);
    EXPECT_FALSE(menu().countdownText->isVisible);
}

TEST_F(MenuSceneTest, TwoPadsHeldCountOnceAndPulseEachAtItsOwnRate) {
    game.Press(KEY_1);
    game.Press(KEY_5);
    game.Steps(100);
    // The hold time rises once per step however many pads are held.
    EXPECT_NEAR(menu().holdTime, 100 * 0.016, 1e-9) << "not twice as fast";
    Entity* left = menu().platforms[0];
    Entity* right = menu().platforms[4];
    double t = menu().holdTime - 0.016; // the pulse reads the time before this step's increment
    // Scale is 3 plus the cosine of a pad rate times t: 20 for pad 0, -11 for pad 4.
    EXPECT_FLOAT_EQ(left->scale.x, 3.0f + static_cast<float>(std::cos(20.0 * t)));
    EXPECT_FLOAT_EQ(right->scale.x, 3.0f + static_cast<float>(std::cos(-11.0 * t)));
    for (Entity* held : {left, right}) {
        // A held pad is full red with equal green and blue of at most 0.5.
        EXPECT_EQ(held->color.r, 1.0f);
        EXPECT_EQ(held->color.g, held->color.b);
        EXPECT_LE(held->color.g, 0.5f);
    }
    // Idle pads keep their plain size.
    EXPECT_EQ(menu().platforms[2]->scale, Vector2(3.0f, 3.0f));

    game.Release(KEY_1);
    game.Steps(1);
    // One pad still held keeps counting; releasing the last one resets the hold to zero.
    EXPECT_NEAR(menu().holdTime, 101 * 0.016, 1e-9) << "one pad still held keeps counting";
    game.Release(KEY_5);
    game.Steps(1);
    EXPECT_EQ(menu().holdTime, 0.0);
}

TEST_F(MenuSceneTest, EveryPadPulsesWhileHeld) {
    for (int pad = 0; pad < 5; ++pad) {
        SCOPED_TRACE(pad);
        // Pads are held one at a time; each release must bring the scale back to 3 within one
        // step.
        game.Press(kPadKeys[pad]);
        game.Steps(10);
        EXPECT_TRUE(menu().anyPadHeld);
        EXPECT_NE(menu().platforms[pad]->scale, Vector2(3.0f, 3.0f));
        EXPECT_EQ(menu().platforms[pad]->color.r, 1.0f);
        game.Release(kPadKeys[pad]);
        game.Steps(1);
        EXPECT_FALSE(menu().anyPadHeld);
        EXPECT_EQ(menu().platforms[pad]->scale, Vector2(3.0f, 3.0f));
    }
}

// End runs twice at a switch: from the menu's own update, and again from the
// engine. Only the main scene built by the second run becomes current.
TEST_F(MenuSceneTest, EndStopsTheMusicAndTheSecondRunsSceneBecomesCurrent) {
    game.Steps(1);
    EXPECT_NE(Audio::instance->music, nullptr);
    EXPECT_EQ(Audio::instance->music, menu().music);
    menuScene* menuBefore = &menu();
    AudioDeck* music = menu().music;
    // End stops and frees the music at once, clears the entities and requests a main scene as
    // nextScene.
    menu().End();
    EXPECT_EQ(Audio::instance->music, nullptr);
    auto decks = SceneDriver::Decks();
    EXPECT_EQ(std::find(decks.begin(), decks.end(), music), decks.end()) << "stopped at once and freed";
    EXPECT_TRUE(menuBefore->entities.empty());
    Scene* firstRequest = game.test.game().nextScene;
    ASSERT_NE(dynamic_cast<Dorn::mainScene*>(firstRequest), nullptr);

    // The engine's own End call builds another main scene, and that one becomes current with
    // nextScene cleared.
    game.Steps(1); // the ended menu's update does nothing; the switch follows
    ASSERT_NE(game.Main(), nullptr);
    EXPECT_NE(game.Current(), firstRequest);
    EXPECT_EQ(game.test.game().nextScene, nullptr);
}

TEST(MenuEscape, EscapeEndsTheProcessWithCodeOne) {
    // The threadsafe style runs the death test in a freshly started process; std::exit(0) makes a
    // missing Escape fail on its exit code.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SceneDriver game;
            game.StartOnMenu();
            game.Steps(5);
            game.Press(KEY_ESCAPE);
            game.Steps(1);
            std::exit(0); // not reached when Escape works
        },
        ::testing::ExitedWithCode(1), "");
}

} // namespace

namespace {

// A tap of each pad's digit: one tone, panned where the pad sits, at a pitch
// drawn from 0.5 to 1.5, playing once and freeing itself afterwards.
struct PadTone {
    int key;
    // Pans run from -1 to 1 in steps of 0.5, left to right as the pads stand.
    float pan;
};

class MenuPadToneTest : public MenuSceneTest, public ::testing::WithParamInterface<PadTone> {};

TEST_P(MenuPadToneTest, TapPlaysOneTonePannedAsItsPad) {
    game.Steps(1);
    // Snapshot after the first step so only decks created by the tap count as new.
    auto before = SceneDriver::Decks();
    game.Press(GetParam().key);
    game.Steps(1);
    game.Release(GetParam().key);
    game.Steps(3);
    auto tones = SceneDriver::NewDecks(before, SceneDriver::Decks());
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0]->pan, GetParam().pan);
    EXPECT_GE(tones[0]->pitch, 0.5f);
    EXPECT_LE(tones[0]->pitch, 1.5f);
    EXPECT_TRUE(tones[0]->freeAfterPlay);
    EXPECT_EQ(tones[0]->decoder->loopsRemaining, 0) << "a tone plays once";
    EXPECT_NE(tones[0], Audio::instance->music);
}

INSTANTIATE_TEST_SUITE_P(EveryPad, MenuPadToneTest,
                         ::testing::Values(PadTone{KEY_1, -1.0f}, PadTone{KEY_2, -0.5f}, PadTone{KEY_3, 0.0f},
                                           PadTone{KEY_4, 0.5f}, PadTone{KEY_5, 1.0f}),
                         [](const ::testing::TestParamInfo<PadTone>& info) {
                             // Names the instances P1 to P5 from the index.
                             return "P" + std::to_string(info.index + 1);
                         });

TEST_F(MenuSceneTest, EachTapHasItsOwnPitchAndHoldingDoesNotRepeatIt) {
    game.Steps(1);
    std::vector<float> pitches;
    for (int tap = 0; tap < 4; ++tap) {
        auto before = SceneDriver::Decks();
        game.Press(KEY_3);
        // Twenty steps held still produce one tone.
        game.Steps(20); // held: still one tone
        game.Release(KEY_3);
        game.Steps(1);
        auto tones = SceneDriver::NewDecks(before, SceneDriver::Decks());
        ASSERT_EQ(tones.size(), 1u);
        pitches.push_back(tones[0]->pitch);
    }
    std::sort(pitches.begin(), pitches.end());
    // After sorting, unique leaves nothing to remove only if all four pitches differ.
    EXPECT_EQ(std::unique(pitches.begin(), pitches.end()), pitches.end()) << "the pitch is drawn anew for every tap";
}

TEST_F(MenuSceneTest, PressAndHoldInOneStepPlaysTheToneAndStartsTheCountdown) {
    game.Steps(1);
    auto before = SceneDriver::Decks();
    game.Press(KEY_2);
    game.Steps(1);
    // A single step both plays the tone and counts the hold.
    EXPECT_EQ(SceneDriver::NewDecks(before, SceneDriver::Decks()).size(), 1u);
    EXPECT_DOUBLE_EQ(menu().holdTime, 0.016);
}

TEST_F(MenuSceneTest, PlaysItsMusicAndStopsItWhenTheGameStarts) {
    game.Steps(1);
    AudioDeck* music = Audio::instance->music;
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(menu().music, music);
    // The music is not freed after playing, unlike the tones.
    EXPECT_FALSE(music->freeAfterPlay);
    game.PlayFromMenu();
    EXPECT_EQ(Audio::instance->music, nullptr);
}

} // namespace
