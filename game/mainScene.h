#pragma once

#include "Scene.h"

#include <memory>

namespace Dorn {

class Text;
class bgStatic;

// STAND-IN for the playing screen, until the real one (city, ship, bases,
// music clock, particles) is built: it keeps the parts of the scene cycle that
// the menu and the background static rely on, so the cycle can be played and
// tested end to end.
//   - Begin adds the keyboard columns to the pad masks, as the real scene does.
//   - A beat clock on play time sets beat0/beat1/beat2 (every 0.5, 0.25 and
//     0.125 s), which the background static follows.
//   - With no pad held for 20 s the game counts as lost by idling, and 5 s
//     later the scene ends into a fresh menu.
//   - Its texts are not scene entities, like the real heads-up texts: the scene
//     owns them and draws them after the entities.
class mainScene : public Vantor::Scene {
public:
    static constexpr double kBeatInterval = 0.5;
    static constexpr float kIdleDeath = 20.0f;       // seconds with no pad held
    static constexpr float kIdleDeathToMenu = 5.0f;  // seconds from an idle death to the menu

    double playTime = 0.0;
    double nextBeat0 = 0.5;
    double nextBeat1[2] = {0.25, 0.5};
    double nextBeat2[4] = {0.125, 0.25, 0.375, 0.5};
    bool beat0 = false;
    bool beat1 = false;
    bool beat2 = false;
    float idleTime = 0.0f;
    bool dead = false;
    float deathTime = 0.0f;
    bgStatic* background = nullptr; // a link; the entity list owns it
    std::unique_ptr<Text> statusText;
    std::unique_ptr<Text> timerText;
    bool hasEnded = false;

    mainScene();
    ~mainScene() override;

    void Begin() override;
    void Update() override;
    void Render() override;
    void End() override;

private:
    void RunBeatClock();
    void WatchIdle();
};

} // namespace Dorn
