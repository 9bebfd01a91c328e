#pragma once

#include "Game.h"
#include "audio/Audio.h"
#include "audio/AudioDeck.h"
#include "KeyCodes.h"
#include "TestGame.h"
#include "mainScene.h"
#include "menuScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Drives the game's scene cycle on the scripted platform: one update step per
// frame (16 ms frames), keys pressed and released between frames.
class SceneDriver {
public:
    explicit SceneDriver(bool realWindow = false, uint32_t seed = 12345) : test(realWindow, seed) {
        test.script().frameMs = Vantor::Game::kStepMs;
    }

    // The program's start: the menu requested, and the first frame switched to it.
    void StartOnMenu() {
        test.game().SetScene(new Dorn::menuScene());
        test.RunFrames(1);
    }

    Vantor::Scene* Current() { return test.game().scene; }
    Dorn::menuScene* Menu() { return dynamic_cast<Dorn::menuScene*>(Current()); }
    Dorn::mainScene* Main() { return dynamic_cast<Dorn::mainScene*>(Current()); }

    // Runs `steps` frames of one update step each.
    void Steps(int steps) {
        for (int i = 0; i < steps; ++i) {
            test.RunFrames(1);
            ASSERT_EQ(test.game().StepsLastFrame(), 1);
        }
    }

    // Steps until the current scene changes (at most `limit` steps); the number run.
    int StepsUntilSwitch(int limit) {
        Vantor::Scene* before = Current();
        for (int i = 1; i <= limit; ++i) {
            test.RunFrames(1);
            if (Current() != before) return i;
        }
        return -1;
    }

    // The audio system's decks, in creation order.
    static std::vector<Vantor::AudioDeck*> Decks() {
        std::vector<Vantor::AudioDeck*> decks;
        for (const auto& deck : Vantor::Audio::instance->decks) decks.push_back(deck.get());
        return decks;
    }
    // Decks in `after` that were not in `before`.
    static std::vector<Vantor::AudioDeck*> NewDecks(const std::vector<Vantor::AudioDeck*>& before,
                                                    const std::vector<Vantor::AudioDeck*>& after) {
        std::vector<Vantor::AudioDeck*> added;
        for (Vantor::AudioDeck* deck : after)
            if (std::find(before.begin(), before.end(), deck) == before.end()) added.push_back(deck);
        return added;
    }

    void Press(int key) { test.script().Press(key); }
    void Release(int key) { test.script().Release(key); }

    // Holds a pad from the menu until the main scene has begun.
    void PlayFromMenu() {
        ASSERT_NE(Menu(), nullptr);
        Press(Vantor::KEY_1);
        int steps = StepsUntilSwitch(400);
        Release(Vantor::KEY_1);
        ASSERT_GT(steps, 0) << "holding a pad did not start a game";
        ASSERT_NE(Main(), nullptr);
    }

    // Lets the game end by idling (nothing held) until the menu is back.
    void IdleBackToMenu() {
        ASSERT_NE(Main(), nullptr);
        // 20 s of idling, then 5 s to the menu: about 1563 steps.
        int steps = StepsUntilSwitch(1700);
        ASSERT_GT(steps, 0) << "an idle game did not return to the menu";
        ASSERT_NE(Menu(), nullptr);
    }

    TestGame test;
};
