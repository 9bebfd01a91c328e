#pragma once

#include "KeyCodes.h"

#include <array>

namespace Dorn {

// The five pads, left to right. Each is an input mask ("P1".."P5") that the
// menu, the main scene and the ship read: the menu answers to the digit row,
// and the main scene adds the keyboard column under each digit, so a player can
// spread the five parts of the ship over both hands.
struct PadKeys {
    const char* mask;
    int digitKey;
    std::array<int, 3> columnKeys;
};

inline constexpr int kPadCount = 5;

inline constexpr std::array<PadKeys, kPadCount> kPads = {{
    {"P1", Vantor::KEY_1, {Vantor::KEY_Q, Vantor::KEY_A, Vantor::KEY_Z}},
    {"P2", Vantor::KEY_2, {Vantor::KEY_W, Vantor::KEY_S, Vantor::KEY_X}},
    {"P3", Vantor::KEY_3, {Vantor::KEY_E, Vantor::KEY_D, Vantor::KEY_C}},
    {"P4", Vantor::KEY_4, {Vantor::KEY_R, Vantor::KEY_F, Vantor::KEY_V}},
    {"P5", Vantor::KEY_5, {Vantor::KEY_T, Vantor::KEY_G, Vantor::KEY_B}},
}};

// The menu's keys: the digit of every pad.
void DefinePadDigitKeys();
// The main scene's keys, pad by pad: the digit again, then its column's letters.
// Masks are never cleared, so from the first game on the menu answers to the
// letters too.
void DefinePadColumnKeys();

} // namespace Dorn
