// SdlPlatform: the desktop window (SDL2, resizable, OpenGL 3.3 core context) and its input. Each
// frame it turns SDL's events into the engine's input events (keys with their classic keysym
// numbers, mouse motion and wheel as axes, mouse buttons and touches as pointers (a lone finger's
// drag also moves "Mouse X" / "Mouse Y"), game controller sticks as "Vertical" / "Horizontal") and applies the cursor lock and visibility that components
// asked for, held back while on-screen controls are shown (Input::effectiveCursorLockMode). It only
// feeds input; it never changes game state otherwise.
//
// Game controllers, in SDL's standard layout through its controller mapping database (plus a
// user's gamecontrollerdb.txt, see loadControllerMappings), are opened and closed as they are
// plugged in and out. The left stick drives "Horizontal" / "Vertical" past the input's dead zone;
// the right trigger adds forward and the left trigger reverse to "Vertical". Every button is a pad
// key (PadA .. PadDpadRight; Start also sends Escape; the ten classic buttons also send
// JoystickButton0-9), and each stick direction and trigger is a
// pad key held past the dead zone (PadLeftStickLeft .. PadRightTrigger). Rumble requests go to
// every pad that can rumble.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/input/KeyCode.h"
#include "engine/math/Vec.h"

namespace sw {

class Input;
class Log;

class SdlPlatform {
public:
    // Opens a window of the given size with a GL context; nullptr (and why in error) when there is no display.
    static std::unique_ptr<SdlPlatform> open(const std::string& title, int width, int height, bool vsync, std::string& error);
    // False (and why in error) when the environment names no display a window could open on; open
    // checks this first, and callers may check it before start-up work that only a window needs.
    static bool displayNamed(std::string& error);
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;
    ~SdlPlatform();

    // Handles every pending event, feeding input; returns false once the window was asked to close.
    bool pumpEvents(Input& input);
    // Applies the cursor lock and visibility components set on input.
    void applyCursor(const Input& input);
    // Shows the drawn frame.
    void swap();
    // Drawable size in pixels (may differ from the window size on high-density screens).
    [[nodiscard]] Vec2 drawableSize() const;
    [[nodiscard]] SDL_Window* window() const { return window_; }

    // The engine key for an SDL key, or nothing for keys the game does not know.
    [[nodiscard]] static std::optional<KeyCode> translateKey(SDL_Keycode key);
    // A stick value (-32768..32767) as -1..1 with the dead zone (a fraction of full travel) cut out
    // and the rest rescaled.
    [[nodiscard]] static float stickValue(int raw, float deadZone);
    // A trigger value (0..32767) as 0..1, the same way.
    [[nodiscard]] static float triggerValue(int raw, float deadZone);
    // The pad key of an SDL controller button, or nothing.
    [[nodiscard]] static std::optional<KeyCode> translateButton(int button);
    // The classic joystick button number (JoystickButton0-9) of an SDL controller button, or nothing.
    [[nodiscard]] static std::optional<KeyCode> classicButton(int button);
    // Adds the controller mappings of a gamecontrollerdb.txt file (SDL's format) when it exists;
    // message says how many were added or why none were (empty when there is no file).
    static void loadControllerMappings(const std::filesystem::path& file, std::string& message);

private:
    SdlPlatform() = default;
    void handleController(const SDL_Event& e, Input& input);
    void feedControllerAxes(Input& input);
    void applyRumble(Input& input);
    void reportControllers(Input& input) const;

    // The pad keys of the stick directions and triggers, in feedControllerAxes order.
    static constexpr std::array kPadAxisKeys{KeyCode::PadLeftStickLeft,  KeyCode::PadLeftStickRight,
                                             KeyCode::PadLeftStickUp,    KeyCode::PadLeftStickDown,
                                             KeyCode::PadRightStickLeft, KeyCode::PadRightStickRight,
                                             KeyCode::PadRightStickUp,   KeyCode::PadRightStickDown,
                                             KeyCode::PadLeftTrigger,    KeyCode::PadRightTrigger};
    [[nodiscard]] Vec2 toPixels(int x, int y) const;
    int fingerId(SDL_FingerID finger);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_FingerID, int> fingers_;
    std::array<bool, kPadAxisKeys.size()> padAxisHeld_{};
    int nextFinger_ = 0;
    bool relative_ = false;
    bool screenKeyboard_ = false;  // the on-screen keyboard is up for a text field
    bool grabbed_ = false;
    bool cursorShown_ = true;
};

}  // namespace sw
