#pragma once

#include "Scene.h"

namespace Vantor {
class AudioDeck;
class Entity;
}

namespace Dorn {

class Text;

// The title screen: TV static, logo, credit line and five pads, one per input
// mask. Tapping a pad plays a tone on its side of the stereo field; holding any
// pad for a little over 6 seconds starts a game. Everything jitters and changes
// colour every step, and the random draws happen in a fixed order so that a
// seeded run replays exactly.
//
// The entity pointers below are links: the scene's entity list owns the
// entities, and End deletes them (the pointers are cleared then).
class menuScene : public Vantor::Scene {
public:
    static constexpr double kCountdownDelay = 1.0; // seconds before the countdown shows
    static constexpr double kHoldToStart = 6.0;    // seconds of holding that start a game
    // The countdown stops refreshing here, so its last value reads 0.1.
    static constexpr double kLastCountdownRefresh = 5.9;
    static constexpr const char* kCountdownFormat = "TIME LEFT TO START: %.1f";
    static constexpr const char* kCreditLine = "A GAME BY THE KRESTOVANI TEAM";

    Text* padLabels[5] = {};
    Text* creditText = nullptr;
    Text* countdownText = nullptr;
    Vantor::Entity* staticEntity = nullptr;
    Vantor::Entity* logoEntity = nullptr;
    Vantor::Entity* platforms[5] = {};
    bool anyPadHeld = false;
    double holdTime = 0.0;
    // Owned by the audio system; null once End has stopped the music.
    Vantor::AudioDeck* music = nullptr;
    // Set by End: from then on the scene does no work until the switch.
    bool hasEnded = false;

    void Begin() override;
    void Update() override;
    void End() override;

private:
    void AddStatic();
    void AddPadLabels();
    void AddCredit();
    void AddPlatforms();
    void AddLogo();
    void AddCountdown();

    void ShimmerStatic();
    void ShimmerLabels();
    void ShimmerPlatforms();
    void PlayTappedPads();
    void PulseHeldPads();
    void RunCountdown();
};

} // namespace Dorn
