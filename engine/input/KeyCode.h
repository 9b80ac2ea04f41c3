// Key codes of the keyboard and pointer buttons, numbered as the classic SDL 1.2 keysyms
// (left Shift 304, right Shift 303, arrows 273-276, letters 97-122), so scene files keep their numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sw {

enum class KeyCode : std::int32_t {
    None = 0,
    Backspace = 8, Tab = 9, Clear = 12, Return = 13, Pause = 19, Escape = 27, Space = 32,
    Exclaim = 33, DoubleQuote = 34, Hash = 35, Dollar = 36, Ampersand = 38, Quote = 39,
    LeftParen = 40, RightParen = 41, Asterisk = 42, Plus = 43, Comma = 44, Minus = 45, Period = 46, Slash = 47,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Colon = 58, Semicolon = 59, Less = 60, Equals = 61, Greater = 62, Question = 63, At = 64,
    LeftBracket = 91, Backslash = 92, RightBracket = 93, Caret = 94, Underscore = 95, BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod = 266, KeypadDivide = 267, KeypadMultiply = 268, KeypadMinus = 269, KeypadPlus = 270,
    KeypadEnter = 271, KeypadEquals = 272,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
    Insert = 277, Home = 278, End = 279, PageUp = 280, PageDown = 281,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
    Numlock = 300, CapsLock = 301, ScrollLock = 302,
    RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308,
    RightCommand = 309, LeftCommand = 310, LeftWindows = 311, RightWindows = 312, AltGr = 313,
    Help = 315, Print = 316, SysReq = 317, Break = 318, Menu = 319,
    Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
    JoystickButton0 = 330, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
    JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
    JoystickButton10, JoystickButton11, JoystickButton12, JoystickButton13, JoystickButton14,
    JoystickButton15, JoystickButton16, JoystickButton17, JoystickButton18, JoystickButton19,
    // A game controller in the standard layout (face buttons named by position as on the common
    // pad: A bottom, B right, X left, Y top). Sticks and triggers count as held past the dead zone.
    PadA = 350, PadB, PadX, PadY, PadBack, PadGuide, PadStart, PadLeftStick, PadRightStick,
    PadLeftShoulder, PadRightShoulder, PadDpadUp, PadDpadDown, PadDpadLeft, PadDpadRight,
    PadLeftStickLeft, PadLeftStickRight, PadLeftStickUp, PadLeftStickDown,
    PadRightStickLeft, PadRightStickRight, PadRightStickUp, PadRightStickDown,
    PadLeftTrigger, PadRightTrigger,
};

// One past the largest key code; key state tables have this many entries.
inline constexpr int kKeyCodeCount = 375;

// The key's name as scene files spell it ("LeftShift", "A", "UpArrow"), or "" if it has none.
[[nodiscard]] std::string_view keyName(KeyCode key);
// The key of a name as keyName gives it (letters in either case), or nothing.
[[nodiscard]] std::optional<KeyCode> keyFromName(std::string_view name);
// The key of a number, or nothing when the number is no key code.
[[nodiscard]] std::optional<KeyCode> keyFromNumber(std::int64_t number);
// True for the game controller's controls (PadA .. PadRightTrigger).
[[nodiscard]] constexpr bool isPadKey(KeyCode key) {
    return key >= KeyCode::PadA && key <= KeyCode::PadRightTrigger;
}
// True for the classic joystick buttons (JoystickButton0 .. 19), which a pad sends beside its pad keys.
[[nodiscard]] constexpr bool isJoystickButton(KeyCode key) {
    return key >= KeyCode::JoystickButton0 && key <= KeyCode::JoystickButton19;
}
// True for the mouse buttons.
[[nodiscard]] constexpr bool isMouseKey(KeyCode key) { return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse6; }
// The short label printed on a pad control ("A", "LB", "RT", "LS Left", "D-Up"), or "" for other keys.
[[nodiscard]] std::string_view padGlyph(KeyCode key);

}  // namespace sw
