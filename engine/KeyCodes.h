#pragma once

namespace Vantor {

// Engine key codes 0..322. Only 0..110 are bound to physical keys; code 8 and
// 111..322 exist in the tables but never read as held.
enum KeyCode {
    KEY_BACKSPACE = 0, KEY_TAB, KEY_CLEAR, KEY_RETURN, KEY_PAUSE, KEY_ESCAPE, KEY_SPACE, KEY_QUOTE,
    KEY_COMMA = 9, KEY_MINUS, KEY_PERIOD, KEY_SLASH,
    KEY_0 = 13, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
    KEY_SEMICOLON = 23, KEY_EQUALS, KEY_LEFTBRACKET, KEY_BACKSLASH, KEY_OEM_102, KEY_RIGHTBRACKET, KEY_OEM_8,
    KEY_A = 30, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
    KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
    KEY_DELETE = 56,
    KEY_KP0 = 57, KEY_KP1, KEY_KP2, KEY_KP3, KEY_KP4, KEY_KP5, KEY_KP6, KEY_KP7, KEY_KP8, KEY_KP9,
    KEY_KP_PERIOD = 67, KEY_KP_DIVIDE, KEY_KP_MULTIPLY, KEY_KP_MINUS, KEY_KP_PLUS,
    KEY_UP = 72, KEY_DOWN, KEY_RIGHT, KEY_LEFT, KEY_INSERT, KEY_HOME, KEY_END, KEY_PAGEUP, KEY_PAGEDOWN,
    KEY_F1 = 81, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11, KEY_F12,
    KEY_F13, KEY_F14, KEY_F15,
    KEY_NUMLOCK = 96, KEY_CAPSLOCK, KEY_SCROLLLOCK, KEY_RSHIFT, KEY_LSHIFT, KEY_RCTRL, KEY_LCTRL, KEY_RALT,
    KEY_LALT, KEY_RSUPER, KEY_LSUPER, KEY_HELP, KEY_PRINT, KEY_BREAK, KEY_MENU,
    KEY_COUNT = 323
};

// The platform key (an SDL scan code, i.e. a physical key position, so the
// pad columns are the same keys on every layout) bound to an engine code, or -1.
int KeyScancode(int keyCode);

} // namespace Vantor
