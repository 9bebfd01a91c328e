#include "PadMasks.h"

#include "Input.h"

#include <algorithm>

namespace Dorn {

namespace {

// Every scene's Begin defines its keys again. A key that is already in its mask
// is not appended a second time: a mask answers the same either way, and this
// keeps the masks from growing with every trip round the menu/game cycle.
void DefinePadKey(int keyCode, const char* mask) {
    Vantor::Input* input = Vantor::Input::instance;
    const std::vector<int>& keys = input->masks[mask];
    if (std::find(keys.begin(), keys.end(), keyCode) != keys.end()) return;
    input->DefineMaskKey(keyCode, mask);
}

} // namespace

void DefinePadDigitKeys() {
    for (const PadKeys& pad : kPads) DefinePadKey(pad.digitKey, pad.mask);
}

void DefinePadColumnKeys() {
    for (const PadKeys& pad : kPads) {
        DefinePadKey(pad.digitKey, pad.mask);
        for (int key : pad.columnKeys) DefinePadKey(key, pad.mask);
    }
}

} // namespace Dorn
