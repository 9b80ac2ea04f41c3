// Input: this frame's keyboard, axis, mouse and pointer state. Backends (SDL) and the scenario
// runner feed events between frames; the world latches them at step 2 of the frame, after which
// components read held / pressed-this-frame / released-this-frame states and the named axes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vec.h"

namespace sw {

enum class CursorLockMode { None, Locked, Confined };

// A finger or the mouse on the screen. The mouse is pointer id kMousePointerId.
struct Pointer {
    int id = 0;
    Vec2 position;  // pixels, origin at the bottom left of the window
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool claimed = false;  // pressed on an on-screen widget, which keeps it until it lifts
    bool repressed = false;  // fed only: pressed again after a lift no frame has seen yet
    Vec2 repressAt;          // fed only: where that new press is
    bool repressLifted = false;  // fed only: and it has lifted again (a tap)
};

inline constexpr int kMousePointerId = -1;

// A game-controller chord that holds keyboard keys while it is held, so a pad works every control
// that polls a key. A chord without a modifier yields to a chord on the same control whose
// modifier is held (the shoulder buttons pick a second layer of the sticks).
struct PadBinding {
    KeyCode modifier = KeyCode::None;  // a pad button held as well; None: no modifier
    KeyCode control = KeyCode::None;   // the pad control (PadA .. PadRightTrigger)
    std::array<KeyCode, 2> keys{};     // held while the chord is; the second is a modifier key or None
};

// What the player touched last, for the hints and labels that show a key or a pad button.
enum class InputDevice { KeyboardMouse, Gamepad };

// A player's sensitivity (a factor, 1 = as built) and inversion of one axis.
struct AxisTuning {
    float sensitivity = 1.0f;
    bool invert = false;
    bool operator==(const AxisTuning&) const = default;
};

// A rumble asked for by the game, taken by the backend (strengths 0..1, duration in seconds).
struct RumbleRequest {
    float low = 0.0f;
    float high = 0.0f;
    float seconds = 0.0f;
};

// Hears every event fed to an Input, in the order fed (a replay recorder).
class InputTap {
public:
    virtual ~InputTap() = default;
    virtual void onKey(KeyCode key, bool down) = 0;
    virtual void onMouseMotion(float dxPixels, float dyPixels) = 0;
    virtual void onMouseScroll(float notches) = 0;
    virtual void onMouseMoveTo(Vec2 position) = 0;
    virtual void onPointer(int id, Vec2 position, bool down) = 0;
    virtual void onAnalogAxis(std::string_view name, float value) = 0;
    virtual void onReleaseAll() = 0;
    virtual void onText(std::string_view /*utf8*/) {}
};

// What an Input carries from one frame into the next besides fresh events: the keys held, the
// smoothed and analog axis values and the mouse position. A replay restores it at its start.
struct LatchedInput {
    std::vector<KeyCode> heldKeys;
    std::array<float, 2> axisValues{};  // "Vertical", "Horizontal"
    std::array<float, 2> analogValues{};
    Vec2 mousePosition;
};

class Input {
public:
    Input();

    // --- Queries, valid for the whole frame ---
    [[nodiscard]] bool getKey(KeyCode key) const;
    [[nodiscard]] bool getKeyDown(KeyCode key) const;
    [[nodiscard]] bool getKeyUp(KeyCode key) const;
    // True in a frame in which any key or pointer button went down.
    [[nodiscard]] bool anyKeyDown() const { return anyKeyDown_; }
    // True while any key or pointer button is held.
    [[nodiscard]] bool anyKey() const;
    // Smoothed value of "Vertical", "Horizontal" (in [-1, 1]), the stick's "Look X", "Look Y", or
    // the raw "Mouse X", "Mouse Y", "Mouse ScrollWheel"; 0 for an unknown name.
    [[nodiscard]] float getAxis(std::string_view name) const;
    // Unsmoothed value: -1, 0 or 1 for the key axes (or the gamepad stick).
    [[nodiscard]] float getAxisRaw(std::string_view name) const;
    // Mouse buttons 0 (left), 1 (right), 2 (middle).
    [[nodiscard]] bool getMouseButton(int button) const { return getKey(mouseKey(button)); }
    [[nodiscard]] bool getMouseButtonDown(int button) const { return getKeyDown(mouseKey(button)); }
    [[nodiscard]] bool getMouseButtonUp(int button) const { return getKeyUp(mouseKey(button)); }
    [[nodiscard]] Vec2 mousePosition() const { return mousePosition_; }
    [[nodiscard]] const std::vector<Pointer>& pointers() const { return pointers_; }
    // The text typed since the last frame, UTF-8, with kTextBackspace for each erase (the
    // keyboard's own repeat included), kTextSubmit for Return and kTextCancel for Escape.
    [[nodiscard]] const std::string& typedText() const { return typedText_; }
    static constexpr char kTextBackspace = '\b';
    static constexpr char kTextSubmit = '\n';
    static constexpr char kTextCancel = '\x1b';
    // Paths of files dropped on the window since the last frame.
    [[nodiscard]] const std::vector<std::string>& droppedFiles() const { return droppedFiles_; }

    // While a text field has the keyboard, keyboard keys read as not held for everything else
    // (mouse and gamepad buttons still count), so typing a name does not drive a machine.
    void setTextCaptured(bool captured) { textCaptured_ = captured; }
    [[nodiscard]] bool textCaptured() const { return textCaptured_; }

    // The lock mode and visibility components asked for (what they set last).
    [[nodiscard]] CursorLockMode cursorLockMode() const { return lockMode_; }
    [[nodiscard]] bool cursorVisible() const { return cursorVisible_; }
    // Components set these; the window backend applies them (pointer lock hides and captures the mouse).
    void setCursorLockMode(CursorLockMode mode) { lockMode_ = mode; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    // What the backend applies: a lock or a hidden cursor is held back while on-screen controls
    // are shown, so the pointer can always reach them.
    [[nodiscard]] CursorLockMode effectiveCursorLockMode() const {
        return controlsShown_ ? CursorLockMode::None : lockMode_;
    }
    [[nodiscard]] bool effectiveCursorVisible() const { return controlsShown_ || cursorVisible_; }

    // Pointer routing, set by the UI system at the start of every frame. While on-screen controls
    // are shown, "Mouse X" / "Mouse Y" report only a drag on the 3D view: a pointer held down that
    // no widget took, or the mouse moved with its right button held. Otherwise every motion counts.
    void setOnScreenControlsShown(bool shown) { controlsShown_ = shown; }
    [[nodiscard]] bool onScreenControlsShown() const { return controlsShown_; }
    // Marks the held pointer id as taken by a widget until it lifts (its drag then turns no camera).
    void claimPointer(int id);
    // True when the mouse axes report this frame's motion (see setOnScreenControlsShown).
    [[nodiscard]] bool viewDragActive() const;

    // --- Feeding, between frames (backends and injected input) ---
    void keyEvent(KeyCode key, bool down);
    void mouseMotion(float dxPixels, float dyPixels);
    void mouseScroll(float notches);
    void mouseMoveTo(Vec2 position);
    // A finger or the mouse pressing, moving or lifting at a position (pixels, bottom-left origin).
    void pointerEvent(int id, Vec2 position, bool down);
    // A gamepad stick or trigger feeding an axis, in [-1, 1]; it adds to the keys' raw value.
    void setAnalogAxis(std::string_view name, float value);
    // Text the keyboard composed (UTF-8, or kTextBackspace / kTextSubmit / kTextCancel); shows in
    // typedText() in the next frame.
    void textEvent(std::string_view utf8);
    // A file dropped on the window; shows in droppedFiles() in the next frame.
    void fileDropEvent(std::string path);
    // Drops every held key, button and pointer (window lost focus).
    void releaseAll();

    // --- Game controller, capture and tuning ---
    // Replaces the pad chords (defaultPadBindings() plus what the scene's controls add).
    void setPadBindings(std::vector<PadBinding> bindings);
    [[nodiscard]] const std::vector<PadBinding>& padBindings() const { return padBindings_; }
    // Counts the changes of pad chords and key renames, so labels know when to write themselves again.
    [[nodiscard]] std::uint64_t labelsVersion() const { return labelsVersion_; }
    // Keys the player moved elsewhere: a label naming the shipped key shows the player's key.
    void setKeyRenames(std::vector<std::pair<KeyCode, KeyCode>> shippedToPlayer);
    // The key doing the job the shipped key does (the key itself unless the player moved it).
    [[nodiscard]] KeyCode renamedKey(KeyCode shipped) const;
    // The D-pad holds the arrow keys, so it drives as the arrows do.
    [[nodiscard]] static std::vector<PadBinding> defaultPadBindings();
    // The first chord that holds key as its main key, or nullptr (labels show it as the pad glyph).
    [[nodiscard]] const PadBinding* padBindingFor(KeyCode key) const;
    // While capture is on, keys and pad controls reach no component: the first one to go down in a
    // frame is reported by capturedKey() (a controls screen waiting for a new key). Keys still held
    // when capture ends stay hidden until they are released.
    void setKeyCapture(bool on) { capture_ = on; }
    [[nodiscard]] bool keyCapture() const { return capture_; }
    [[nodiscard]] std::optional<KeyCode> capturedKey() const { return captured_; }
    // True while the player holds the key or pad control, whether or not a capture hides it.
    [[nodiscard]] bool heldByPlayer(KeyCode key) const;
    [[nodiscard]] InputDevice lastDevice() const { return lastDevice_; }
    // Sensitivity and inversion of "Horizontal" (steering), "Vertical", "Mouse X", "Mouse Y" (orbit)
    // and "Mouse ScrollWheel" (zoom); other names are ignored.
    void setAxisTuning(std::string_view axis, AxisTuning tuning);
    [[nodiscard]] AxisTuning axisTuning(std::string_view axis) const;
    // Fraction of a stick's travel (0..0.9) that counts as rest; the backend reads it.
    void setStickDeadZone(float fraction);
    [[nodiscard]] float stickDeadZone() const { return deadZone_; }
    // Asks the game controller to rumble; the strongest request since the backend last took one wins.
    void rumble(float low, float high, float seconds);
    // The pending rumble, cleared (the backend calls it once per frame).
    [[nodiscard]] std::optional<RumbleRequest> takeRumble();
    // The backend reports how many controllers are connected and whether any can rumble.
    void setGamepads(int connected, bool canRumble) {
        gamepads_ = connected;
        canRumble_ = canRumble;
    }
    [[nodiscard]] int gamepadCount() const { return gamepads_; }
    [[nodiscard]] bool gamepadCanRumble() const { return canRumble_; }

    // Every event fed from now on is also told to tap (nullptr: none). The tap must outlive its use.
    void setTap(InputTap* tap) { tap_ = tap; }
    // The state carried into the next frame; between frames, with no events fed since the last one.
    [[nodiscard]] LatchedInput latched() const;
    // Puts a latched state back: the keys count as held since before the next frame.
    void restoreLatched(const LatchedInput& state);
    // Names of the key axes, in LatchedInput order.
    static constexpr std::array<std::string_view, 2> kKeyAxisNames{"Vertical", "Horizontal"};
    // Analog-only axes with no keys (a gamepad's right stick), in [-1, 1]; up and right are positive.
    static constexpr std::array<std::string_view, 2> kStickAxisNames{"Look X", "Look Y"};
    // Every axis setAnalogAxis feeds, numbered as replays store them: the key axes, then the stick axes.
    static constexpr std::array<std::string_view, 4> kAnalogAxisNames{"Vertical", "Horizontal", "Look X", "Look Y"};

    // Latches the events fed since the last frame and advances the axis smoothing. Called by the world.
    void beginFrame(float unscaledDt);

    // Sensitivity and gravity of the key axes, units per second.
    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;
    // Mouse axes give this much per pixel moved; the scroll axis this much per notch.
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr float kScrollAxisPerNotch = 0.1f;
    // Sticks rest within about 8,000 of 32,767 of centre.
    static constexpr float kDefaultStickDeadZone = 8000.0f / 32767.0f;
    static constexpr float kMaxStickDeadZone = 0.9f;
    // Names of the tunable axes, in tuning order.
    static constexpr std::array<std::string_view, 5> kTunedAxisNames{"Horizontal", "Vertical", "Mouse X", "Mouse Y",
                                                                     "Mouse ScrollWheel"};

private:
    struct KeyAxis {
        std::string_view name;
        KeyCode positive, altPositive, negative, altNegative;
        float value = 0.0f;
        float raw = 0.0f;
        float analog = 0.0f;
    };
    // Marks a fed pointer whose release a frame has reported.
    static constexpr int kRemovedPointer = -1000000;
    // A fed pointer that has just gone down at position.
    static Pointer pressedPointer(int id, Vec2 position);
    static KeyCode mouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }
    static std::optional<std::size_t> index(KeyCode key);
    // The state index of key as everything but a text field sees it (none while the keyboard is captured).
    [[nodiscard]] std::optional<std::size_t> visibleIndex(KeyCode key) const;
    [[nodiscard]] const KeyAxis* findAxis(std::string_view name) const;
    [[nodiscard]] static int tunedIndex(std::string_view name);
    [[nodiscard]] bool physicallyShown(KeyCode key) const;
    // Sets virtual_ from the pad chords held this frame.
    void holdPadKeys();
    // Puts key index i on the live list, which beginFrame visits instead of every key code.
    void markLive(std::size_t i) {
        if (live_[i]) return;
        live_[i] = 1;
        liveKeys_.push_back(static_cast<std::uint16_t>(i));
    }
    // Takes keys whose every state is clear off the live list (they would stay clear).
    void pruneLive();

    // Per key: bit 0 held now, bit 1 held last frame.
    std::array<std::uint8_t, kKeyCodeCount> state_{};
    // Per key: the latest fed state, and whether a press and release both arrived since the last frame.
    std::array<std::uint8_t, kKeyCodeCount> fed_{};
    std::array<std::uint8_t, kKeyCodeCount> tapped_{};
    // Per key: held by the player this frame (before capture and pad chords), hidden by a capture
    // until released, held by a pad chord.
    std::array<std::uint8_t, kKeyCodeCount> physical_{};
    std::array<std::uint8_t, kKeyCodeCount> masked_{};
    std::array<std::uint8_t, kKeyCodeCount> virtual_{};
    // Key indexes with any state above set (and keys fed since the last frame); live_ marks them.
    std::array<std::uint8_t, kKeyCodeCount> live_{};
    std::vector<std::uint16_t> liveKeys_;
    std::vector<PadBinding> padBindings_;
    std::vector<std::pair<KeyCode, KeyCode>> renames_;
    std::uint64_t labelsVersion_ = 0;
    std::array<AxisTuning, kTunedAxisNames.size()> tuning_{};
    std::optional<KeyCode> captured_;
    std::optional<RumbleRequest> rumble_;
    float deadZone_ = kDefaultStickDeadZone;
    int gamepads_ = 0;
    bool canRumble_ = false;
    bool capture_ = false;
    InputDevice lastDevice_ = InputDevice::KeyboardMouse;
    std::array<KeyAxis, 2> keyAxes_;
    std::array<float, 2> stickAxes_{};  // kStickAxisNames
    std::vector<Pointer> pointers_;
    std::vector<Pointer> fedPointers_;
    InputTap* tap_ = nullptr;
    std::string typedText_;
    std::string fedText_;
    std::vector<std::string> droppedFiles_;
    std::vector<std::string> fedDroppedFiles_;
    Vec2 mousePosition_;
    Vec2 mouseDelta_;
    Vec2 fedMouseDelta_;
    float scroll_ = 0.0f;
    float fedScroll_ = 0.0f;
    CursorLockMode lockMode_ = CursorLockMode::None;
    bool cursorVisible_ = true;
    bool controlsShown_ = false;
    bool textCaptured_ = false;
    bool anyKeyDown_ = false;
    int heldCount_ = 0;
};

}  // namespace sw
