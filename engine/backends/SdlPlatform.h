// SdlPlatform: the desktop window (SDL2, resizable, OpenGL 3.3 core context) and its input. Each
// frame it turns SDL's events into the engine's input events (keys with their classic keysym
// numbers, mouse motion and wheel as axes, mouse buttons and touches as pointers (a lone finger's
// drag also moves "Mouse X" / "Mouse Y"), game controller sticks as "Vertical" / "Horizontal") and applies the cursor lock and visibility that components
// asked for, held back while on-screen controls are shown (Input::effectiveCursorLockMode). It only
// feeds input; it never changes game state otherwise.
//
// Game controller mapping: left stick (and D-pad) drive "Horizontal" / "Vertical" with a dead zone
// of 8000 of 32767; the right trigger adds forward and the left trigger reverse to "Vertical";
// A, B, X, Y are JoystickButton0-3, the shoulders 4 and 5, Back 6, Start 7 (also Escape), the
// stick clicks 8 and 9; the D-pad also presses the arrow keys.
#pragma once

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
    // A stick value (-32768..32767) as -1..1 with the dead zone cut out and the rest rescaled.
    [[nodiscard]] static float stickValue(int raw);
    static constexpr int kStickDeadZone = 8000;

private:
    SdlPlatform() = default;
    void handleController(const SDL_Event& e, Input& input);
    void feedControllerAxes(Input& input);
    [[nodiscard]] Vec2 toPixels(int x, int y) const;
    int fingerId(SDL_FingerID finger);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 0;
    bool relative_ = false;
    bool screenKeyboard_ = false;  // the on-screen keyboard is up for a text field
    bool grabbed_ = false;
    bool cursorShown_ = true;
};

}  // namespace sw
