/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL's events into calls on Input.
 * Each pumpEvents call drains the event queue, then polls the controllers' sticks and triggers and
 * passes on a pending rumble request; applyCursor and swap are separate calls. Positions are
 * handed over in drawable pixels with the origin at the bottom left, so vertical values are
 * flipped on the way. The object remembers the connected pads, the fingers touching the screen and
 * the last reported stick directions and cursor state, so that changes can be told from repeats.
 */
#include "engine/backends/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <epoxy/gl.h>

#include "engine/input/Input.h"

namespace sw {

namespace {

// SDL axes run from -32768 to 32767.
constexpr float kStickMax = 32767.0f;
// SDL takes motor strength as an unsigned 16-bit number.
constexpr float kRumbleMax = 65535.0f;

}  // namespace

// Tells whether a display is named in the environment; a variable set to an empty string counts as
// unset. open asks this before starting SDL, so a machine without a display gets a plain message.
bool SdlPlatform::displayNamed(std::string& error) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 && *x11) || (wayland && *wayland)) return true;
    error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
}

// Returns nullptr with error filled in when a step fails. Once p exists, an early return destroys
// it, and the destructor copes with a window or context that was not made. The message is built
// before that, while SDL still holds its error text.
std::unique_ptr<SdlPlatform> SdlPlatform::open(const std::string& title, int width, int height, bool vsync,
                                               std::string& error) {
    if (!displayNamed(error)) return nullptr;
    // Must come before SDL_Init. SDL then leaves the interrupt and terminate signals alone instead
    // of turning them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        return (error = std::string("cannot start SDL video: ") + SDL_GetError()), nullptr;
    std::unique_ptr<SdlPlatform> p(new SdlPlatform);
    // The attributes apply to windows and contexts created afterwards, so they precede
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    p->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!p->window_) return (error = std::string("cannot open a window: ") + SDL_GetError()), nullptr;
    p->context_ = SDL_GL_CreateContext(p->window_);
    if (!p->context_) return (error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError()), nullptr;
    SDL_GL_MakeCurrent(p->window_, p->context_);
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    // epoxy reports major * 10 + minor, so 33 means 3.3; it needs the context made current above.
    if (epoxy_gl_version() < 33) return (error = "OpenGL 3.3 is not available"), nullptr;
    return p;
}

// SDL_Quit comes last, since closing pads, context and window still needs SDL running. The context
// goes before the window it draws to.
SdlPlatform::~SdlPlatform() {
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// On high-density displays this can be larger than the window size, which SDL gives in its own
// units.
Vec2 SdlPlatform::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlPlatform::toPixels(int x, int y) const {
    // Window coordinates (top-left origin, window units) to drawable pixels with a bottom-left origin.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 d = drawableSize();
    // Example: a 800x600 window with a 1600x1200 drawable has scale 2, so the point (100, 50)
    // becomes (200, 1100). A window of zero size falls back to scale 1 instead of dividing by
    // zero.
    const float sx = ww > 0 ? d.x / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? d.y / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx, d.y - static_cast<float>(y) * sy};
}

// Gives a finger the same id from touch to lift. Ids are not reused while another finger is down:
// with 0 and 1 touching, lifting 0 and touching again gives 2. pumpEvents restarts the count when
// no finger is left.
int SdlPlatform::fingerId(SDL_FingerID finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // Small non-negative ids; the mouse keeps kMousePointerId.
    return fingers_[finger] = nextFinger_++;
}

// Maps a raw axis to -1..1, with zero inside the dead zone. The rest is stretched so that values
// grow from 0 at its edge instead of jumping. With a dead zone of 0.25, raw 16384 is about 0.5 and
// gives (0.5 - 0.25) / 0.75 = 0.33.
float SdlPlatform::stickValue(int raw, float deadZone) {
    const float v = static_cast<float>(raw) / kStickMax;
    const float mag = std::fabs(v);
    if (mag <= deadZone) return 0.0f;
    // The minimum also catches raw -32768, whose magnitude is slightly above 1.
    const float scaled = std::min((mag - deadZone) / (1.0f - deadZone), 1.0f);
    return v < 0 ? -scaled : scaled;
}

// Triggers share the dead zone and stretching of the sticks, but a negative reading counts as not
// pressed.
float SdlPlatform::triggerValue(int raw, float deadZone) { return std::max(stickValue(raw, deadZone), 0.0f); }

// Translates an SDL key code, or returns nothing for keys without a counterpart, which pumpEvents
// then ignores as key events.
std::optional<KeyCode> SdlPlatform::translateKey(SDL_Keycode key) {
    // Printable keys carry their ASCII code in both numberings.
    if (key >= 8 && key < 128) {
        // A code in this range is passed through unchanged, but only if keyFromNumber recognises
        // it.
        if (keyFromNumber(key)) return static_cast<KeyCode>(key);
        return std::nullopt;
    }
    // The ranges here rely on both enumerations numbering these keys consecutively: SDLK_F3 is 2
    // past SDLK_F1, so it becomes F1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    if (key >= SDLK_F13 && key <= SDLK_F15) return static_cast<KeyCode>(static_cast<int>(KeyCode::F13) + (key - SDLK_F13));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
    switch (key) {
        // SDL numbers keypad 0 after keypad 9, so it cannot join the range above.
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS: return KeyCode::KeypadEquals;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_NUMLOCKCLEAR: return KeyCode::Numlock;
        case SDLK_CAPSLOCK: return KeyCode::CapsLock;
        case SDLK_SCROLLLOCK: return KeyCode::ScrollLock;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RGUI: return KeyCode::RightWindows;
        case SDLK_LGUI: return KeyCode::LeftWindows;
        case SDLK_MODE: return KeyCode::AltGr;
        case SDLK_HELP: return KeyCode::Help;
        case SDLK_PRINTSCREEN: return KeyCode::Print;
        case SDLK_SYSREQ: return KeyCode::SysReq;
        case SDLK_PAUSE: return KeyCode::Pause;
        case SDLK_MENU: return KeyCode::Menu;
        default: return std::nullopt;
    }
}

// The triggers are missing because SDL reports them as axes; feedControllerAxes turns them into
// keys.
std::optional<KeyCode> SdlPlatform::translateButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::PadA;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::PadB;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::PadX;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::PadY;
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::PadBack;
        case SDL_CONTROLLER_BUTTON_GUIDE: return KeyCode::PadGuide;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::PadStart;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return KeyCode::PadLeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return KeyCode::PadRightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::PadDpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::PadDpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::PadDpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::PadDpadRight;
        default: return std::nullopt;
    }
}

// A second code for the same button, sent besides the one from translateButton. The guide button
// and the directional pad have none.
std::optional<KeyCode> SdlPlatform::classicButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::JoystickButton0;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::JoystickButton1;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::JoystickButton2;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::JoystickButton3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::JoystickButton4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::JoystickButton5;
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::JoystickButton6;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::JoystickButton7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return KeyCode::JoystickButton8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return KeyCode::JoystickButton9;
        default: return std::nullopt;
    }
}

// Reports the number of open pads and whether at least one can rumble. Called after a pad is added
// or removed, so Input's picture follows the map.
void SdlPlatform::reportControllers(Input& input) const {
    bool rumble = false;
    for (const auto& [id, pad] : controllers_) rumble = rumble || SDL_GameControllerHasRumble(pad);
    input.setGamepads(static_cast<int>(controllers_.size()), rumble);
}

// Handles pads coming and going and their buttons; other events fall through untouched, which
// matters because pumpEvents sends its unhandled ones here.
void SdlPlatform::handleController(const SDL_Event& e, Input& input) {
    // When a device is added, which is a device index; on removal it is an instance id. The map is
    // therefore keyed by instance id, read from the opened pad, so that removal finds it.
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_IsGameController(e.cdevice.which))
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        reportControllers(input);
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto it = controllers_.find(e.cdevice.which);
        if (it != controllers_.end()) {
            // The handle is closed before its entry, the sole record of it here, is erased.
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
            // A pad pulled out mid-motion lets go of everything it held.
            input.setAnalogAxis("Vertical", 0.0f);
            // The axes must be zeroed here: once the last pad is gone, feedControllerAxes returns
            // early and would leave the old values standing.
            input.setAnalogAxis("Horizontal", 0.0f);
            // The loops walk the key codes by number, so they depend on the pad keys and the
            // joystick buttons each being numbered without gaps.
            for (int k = static_cast<int>(KeyCode::PadA); k <= static_cast<int>(KeyCode::PadRightTrigger); ++k)
                input.keyEvent(static_cast<KeyCode>(k), false);
            for (int k = static_cast<int>(KeyCode::JoystickButton0); k <= static_cast<int>(KeyCode::JoystickButton9); ++k)
                input.keyEvent(static_cast<KeyCode>(k), false);
            // Start also presses Escape, so Escape is let go with the pad.
            input.keyEvent(KeyCode::Escape, false);
            // Forgetting the held directions makes feedControllerAxes press them again if another
            // pad is still pushing them.
            padAxisHeld_.fill(false);
            input.setAnalogAxis("Look X", 0.0f);
            input.setAnalogAxis("Look Y", 0.0f);
        }
        reportControllers(input);
    } else if (e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONUP) {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        if (const std::optional<KeyCode> key = translateButton(e.cbutton.button)) input.keyEvent(*key, down);
        // Start doubles as Escape, so one press sends PadStart, Escape and JoystickButton7.
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) input.keyEvent(KeyCode::Escape, down);
        // The classic joystick numbers too, which scene fields may name: A, B, X, Y are 0-3, the
        // shoulders 4 and 5, Back 6, Start 7, the stick clicks 8 and 9.
        if (const std::optional<KeyCode> classic = classicButton(e.cbutton.button)) input.keyEvent(*classic, down);
    }
}

// Reads the sticks and triggers of the open pads each time instead of following axis events. The
// readings become four clamped analogue axes and, per direction, key presses and releases.
void SdlPlatform::feedControllerAxes(Input& input) {
    if (controllers_.empty()) return;
    const float deadZone = input.stickDeadZone();
    float vertical = 0.0f, horizontal = 0.0f, lookX = 0.0f, lookY = 0.0f;
    // Per direction: the strongest push of any connected pad, 0..1 past the dead zone.
    std::array<float, kPadAxisKeys.size()> push{};
    // Splits a signed value into two opposite directions: -0.6 raises the negative one to 0.6 and
    // leaves the positive one at 0 or above.
    auto add = [&](std::size_t negative, std::size_t positive, float v) {
        push[negative] = std::max(push[negative], -v);
        push[positive] = std::max(push[positive], v);
    };
    for (const auto& [id, pad] : controllers_) {
        const float lx = stickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX), deadZone);
        const float ly = -stickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY), deadZone);  // SDL counts down as positive
        const float rx = stickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX), deadZone);
        const float ry = -stickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY), deadZone);
        const float lt = triggerValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT), deadZone);
        const float rt = triggerValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), deadZone);
        // The pads are summed, so two opposite pushes cancel on the axes, while push still records
        // both directions.
        lookX += rx;
        lookY += ry;
        horizontal += lx;
        // The triggers work as throttle and brake on the vertical axis. Stick 0.8 plus right
        // trigger 0.5 makes 1.3, which is clamped to 1 below.
        vertical += ly + rt - lt;
        // The numbers index kPadAxisKeys, so reordering that table means changing them here. For
        // the vertical pairs the positive direction has the lower index.
        add(0, 1, lx);
        add(3, 2, ly);
        add(4, 5, rx);
        add(7, 6, ry);
        push[8] = std::max(push[8], lt);
        push[9] = std::max(push[9], rt);
    }
    input.setAnalogAxis("Vertical", std::clamp(vertical, -1.0f, 1.0f));
    input.setAnalogAxis("Horizontal", std::clamp(horizontal, -1.0f, 1.0f));
    input.setAnalogAxis("Look X", std::clamp(lookX, -1.0f, 1.0f));
    input.setAnalogAxis("Look Y", std::clamp(lookY, -1.0f, 1.0f));
    for (std::size_t i = 0; i < kPadAxisKeys.size(); ++i) {
        // Past the dead zone a push counts as a key held down. An event is sent only on a change,
        // so a steady push gives one press and later one release.
        const bool held = push[i] > 0.0f;
        if (held != padAxisHeld_[i]) input.keyEvent(kPadAxisKeys[i], held);
        padAxisHeld_[i] = held;
    }
}

// Takes the request out of Input even when no pad is connected. An absent request leaves a running
// rumble alone.
void SdlPlatform::applyRumble(Input& input) {
    const std::optional<RumbleRequest> r = input.takeRumble();
    if (!r) return;
    // Expects 0..1, since a larger value would not fit 16 bits; 0.5 gives 32768. The duration is
    // in seconds, so 0.25 becomes 250 ms.
    const auto strength = [](float f) { return static_cast<Uint16>(std::lround(f * kRumbleMax)); };
    const auto ms = static_cast<Uint32>(std::lround(r->seconds * 1000.0f));
    for (const auto& [id, pad] : controllers_) SDL_GameControllerRumble(pad, strength(r->low), strength(r->high), ms);
}

// A missing file or empty path is not an error and leaves message unchanged. Otherwise message
// receives either the failure or the number of mappings added.
void SdlPlatform::loadControllerMappings(const std::filesystem::path& file, std::string& message) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    const int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
    if (added < 0) message = file.string() + ": cannot read controller mappings: " + SDL_GetError();
    else message = file.string() + ": " + std::to_string(added) + " controller mappings added";
}

// Returns false once a quit event was seen, but still drains the queue and feeds the controllers
// first.
bool SdlPlatform::pumpEvents(Input& input) {
    bool open = true;
    // On touch devices a text field with the keyboard raises the on-screen keyboard; desktops
    // keep their text input as it is.
    if (SDL_HasScreenKeyboardSupport() && input.textCaptured() != screenKeyboard_) {
        screenKeyboard_ = input.textCaptured();
        if (screenKeyboard_) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                // The releases of keys let go in another window never arrive here, so everything
                // is released now.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.releaseAll();
                break;
            case SDL_APP_WILLENTERBACKGROUND:  // mobile: nothing stays held while the game is away
                input.releaseAll();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Editing keys reach text fields as text; Backspace with the keyboard's repeat.
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE) input.textEvent(std::string_view(&Input::kTextBackspace, 1));
                // Auto-repeat is dropped after the Backspace case above, so a held Enter submits
                // once and a held key is pressed once.
                if (e.key.repeat) break;
                if (auto key = translateKey(e.key.keysym.sym)) input.keyEvent(*key, e.type == SDL_KEYDOWN);
                // Enter and Escape are sent twice over, as keys for the game and as control
                // characters for text fields.
                if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
                    input.textEvent(std::string_view(&Input::kTextSubmit, 1));
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) input.textEvent(std::string_view(&Input::kTextCancel, 1));
                break;
            case SDL_TEXTINPUT: input.textEvent(e.text.text); break;
            case SDL_DROPFILE:
                if (e.drop.file) {
                    input.fileDropEvent(e.drop.file);
                    // SDL hands over ownership of the dropped file's name, so it is freed after
                    // Input has been given it.
                    SDL_free(e.drop.file);
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the touch events report it already
                // SDL counts downward motion as positive, hence the minus sign.
                input.mouseMotion(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel));
                // Motion with the left button held is a pointer drag; otherwise it merely moves
                // the hovering position.
                if (e.motion.state & SDL_BUTTON_LMASK) input.pointerEvent(kMousePointerId, toPixels(e.motion.x, e.motion.y), true);
                else input.mouseMoveTo(toPixels(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // SDL also makes mouse events out of touches; without this check a tap would be
                // reported twice.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                const Vec2 at = toPixels(e.button.x, e.button.y);
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // The left button is both a pointer press for the interface and a key; the
                    // other two are keys only.
                    input.pointerEvent(kMousePointerId, at, down);
                    input.keyEvent(KeyCode::Mouse0, down);
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    input.keyEvent(KeyCode::Mouse1, down);
                } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                    input.keyEvent(KeyCode::Mouse2, down);
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // A flipped wheel (natural scrolling) reports the opposite sign, which is turned
                // back here.
                input.mouseScroll(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Vec2 size = drawableSize();
                // SDL gives touches as fractions of the window from the top left. On a 1920x1080
                // drawable, (0.25, 0.1) becomes (480, 972).
                const Vec2 at{e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y};
                const int id = fingerId(e.tfinger.fingerId);
                input.pointerEvent(id, at, e.type != SDL_FINGERUP);
                // One finger dragging stands in for the mouse, so orbit cameras swing on touch screens.
                if (e.type == SDL_FINGERMOTION && fingers_.size() == 1)
                    input.mouseMotion(e.tfinger.dx * size.x, -e.tfinger.dy * size.y);
                // Erased after the pointer event, which needs the finger's id. When the last
                // finger lifts, numbering starts again from 0.
                if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
                if (fingers_.empty()) nextFinger_ = 0;
                break;
            }
            default: handleController(e, input); break;
        }
    }
    // Comes after the loop so that pads added or removed in this batch are already accounted for.
    feedControllerAxes(input);
    applyRumble(input);
    return open;
}

// Brings the SDL cursor in line with the mode Input asks for, calling SDL only where the
// remembered state differs.
void SdlPlatform::applyCursor(const Input& input) {
    const bool relative = input.effectiveCursorLockMode() == CursorLockMode::Locked;
    // The pointer can only be captured once the window is shown and focused: a refused capture is
    // tried again next frame.
    if (relative != relative_ && SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE) == 0) relative_ = relative;
    const bool grab = input.effectiveCursorLockMode() == CursorLockMode::Confined;
    if (grab != grabbed_) {
        SDL_SetWindowGrab(window_, grab ? SDL_TRUE : SDL_FALSE);
        grabbed_ = grab;
    }
    // A locked pointer stays hidden even if Input asks for it to be visible.
    const bool shown = input.effectiveCursorVisible() && !relative;
    if (shown != cursorShown_) {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
        cursorShown_ = shown;
    }
}

// Shows the finished frame; with vsync on, this may wait for the display's refresh.
void SdlPlatform::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace sw
