#include "Game.h"
#include "menuScene.h"

#include <memory>

// No command-line options: the game always opens on the menu, and the menu and
// the main scene hand over to each other from then on (each one's End requests
// a fresh instance of the other). Escape ends the process from inside a scene
// update with exit code 1; closing the window returns here.
int main() {
    auto game = std::make_unique<Vantor::Game>("KRESTOVANI");
    game->SetScene(new Dorn::menuScene());
    game->Main();
    game.reset();
    return 0;
}
