#pragma once

#include "KeyCodes.h"

#include <map>
#include <string>
#include <vector>

namespace Vantor {

// Key states of the current and the previous update step, and named key groups
// ("masks") that the game asks about instead of single keys.
class Input {
public:
    static Input* instance;

    bool previous[KEY_COUNT] = {};
    bool current[KEY_COUNT] = {};
    std::map<std::string, std::vector<int>> masks;

    Input();
    ~Input();

    void Reset();
    // Once per update step: the previous step's states move back, the latest
    // platform sample becomes current.
    void Update();
    bool IsKeyHeld(int keyCode) const;
    void DefineMaskKey(int keyCode, const std::string& mask);
    // Both mask queries create an unknown mask, empty, and answer false.
    bool IsMaskKeyHeld(const std::string& mask);
    bool IsMaskKeyPressed(const std::string& mask);
};

} // namespace Vantor
