/*
 * Tracks the keyboard once per update step from the platform's raw sample, keeping the previous
 * step's states so a new press can be told from a hold. Masks map a string to a list of codes, and
 * a mask counts as held or pressed when any of its codes is.
 */
#include "Input.h"

#include "Platform.h"

namespace Vantor {

Input* Input::instance = nullptr;

Input::Input() { instance = this; }

Input::~Input() {
    if (instance == this) instance = nullptr;
}

void Input::Reset() {
    for (int code = 0; code < KEY_COUNT; ++code) previous[code] = current[code] = false;
}

void Input::Update() {
    const bool* raw = Platform::instance ? Platform::instance->rawKeys : nullptr;
    for (int code = 0; code < KEY_COUNT; ++code) {
        previous[code] = current[code];
        // With no platform every key reads released.
        current[code] = raw ? raw[code] : false;
    }
}

bool Input::IsKeyHeld(int keyCode) const { return keyCode >= 0 && keyCode < KEY_COUNT && current[keyCode]; }

// Defining the same key twice for one mask stores it twice; the answers stay the same.
void Input::DefineMaskKey(int keyCode, const std::string& mask) { masks[mask].push_back(keyCode); }

bool Input::IsMaskKeyHeld(const std::string& mask) {
    for (int code : masks[mask])
        if (IsKeyHeld(code)) return true;
    return false;
}

bool Input::IsMaskKeyPressed(const std::string& mask) {
    // IsKeyHeld runs first, so an out-of-range code never indexes previous. A key held now but
    // also held in the previous step is not a press.
    for (int code : masks[mask])
        if (IsKeyHeld(code) && !previous[code]) return true;
    return false;
}

} // namespace Vantor
