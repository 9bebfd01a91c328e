#include "Game.h"

// Until the game's scenes exist the window shows a black canvas.
int main() {
    auto* game = new Vantor::Game("KRESTOVANI");
    game->Main();
    delete game;
    return 0;
}
