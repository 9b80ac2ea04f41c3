// ControlBindings: the player's own controls, kept in the "controls" section of the per-user
// settings: keyboard keys and pad chords that differ from the defaults, the sensitivity and
// inversion of steering, orbit camera and zoom, the sticks' dead zone and the touch layout's scale
// and opacity. Rebinding checks the new key against the other controls of the same machine: a
// clash is refused or the two controls swap keys. Format: docs/controls.md.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "game/controls/ControlActions.h"

namespace sw {

// A pad control with the shoulder held with it (None: none).
struct PadChord {
    KeyCode modifier = KeyCode::None;
    KeyCode control = KeyCode::None;
    bool operator==(const PadChord&) const = default;
};

struct ControlTuning {
    AxisTuning steering;
    AxisTuning orbit;
    AxisTuning zoom;
    float deadZone = Input::kDefaultStickDeadZone;  // fraction of a stick's travel
    float touchScale = 1.0f;                        // size of the on-screen controls
    float touchOpacity = 1.0f;                      // 0..1
    bool operator==(const ControlTuning&) const = default;
};

// What a rebinding did.
struct RebindResult {
    bool applied = false;
    const ControlAction* clash = nullptr;  // the control that had the key (swapped or kept)
    std::string message;                   // for the player: what happened or why not
};

enum class ClashPolicy { Refuse, Swap };

class ControlBindings {
public:
    // Limits of the tuning values; values outside are brought into range.
    static constexpr float kMinSensitivity = 0.1f;
    static constexpr float kMaxSensitivity = 5.0f;
    static constexpr float kMinTouchScale = 0.5f;
    static constexpr float kMaxTouchScale = 1.5f;
    static constexpr float kMinTouchOpacity = 0.2f;

    // Reads the settings section; entries that name no control or no key are skipped, each told in
    // problems ("controls.keys.crane.hook: ...").
    [[nodiscard]] static ControlBindings fromJson(const nlohmann::json& section, std::vector<std::string>& problems);
    // The section to store: only what differs from the defaults.
    [[nodiscard]] nlohmann::json toJson() const;

    // The key a control has now: the player's, else the scene's (setSceneKey), else the shipped one.
    [[nodiscard]] KeyCode key(const ControlAction& a) const;
    // The pad chord a control has now.
    [[nodiscard]] PadChord pad(const ControlAction& a) const;
    // The key the held modifier of a triple has now (None for a plain control).
    [[nodiscard]] KeyCode modifierKey(const ControlAction& a) const;
    [[nodiscard]] bool hasKeyOverride(const ControlAction& a) const { return keys_.contains(std::string(a.id)); }
    // Records the key a scene gives a control, used as its default while that scene is loaded.
    void setSceneKey(const ControlAction& a, KeyCode key);

    // Gives a control a new key; a clash with another control of the machine is refused or swapped.
    RebindResult rebindKey(const ControlAction& a, KeyCode key, ClashPolicy policy);
    // The same for a pad chord.
    RebindResult rebindPad(const ControlAction& a, PadChord chord, ClashPolicy policy);
    // The control of the machine that would clash with this key or chord, or nullptr.
    [[nodiscard]] const ControlAction* keyClash(const ControlAction& a, KeyCode key) const;
    [[nodiscard]] const ControlAction* padClash(const ControlAction& a, PadChord chord) const;
    // Every control of the group goes back to its default key and chord.
    void resetGroup(ControlGroup group);

    // Keys the game keeps for itself (driving, pause, frame time, hiding the controls).
    [[nodiscard]] static bool reservedKey(KeyCode key);
    [[nodiscard]] static bool reservedPad(KeyCode control);
    // "RB+A", "Shift+T", "-" for nothing.
    [[nodiscard]] static std::string chordText(PadChord chord);
    [[nodiscard]] std::string keyText(const ControlAction& a) const;

    ControlTuning tuning;

    // The key the control has when the player has not changed it: the scene's, else the shipped one.
    [[nodiscard]] KeyCode defaultKey(const ControlAction& a) const;

private:
    [[nodiscard]] const ControlAction* modifierAction(const ControlAction& a) const;

    std::map<std::string, KeyCode> keys_;
    std::map<std::string, PadChord> pads_;
    std::map<std::string, KeyCode> sceneKeys_;
};

// The short cap of a keyboard key ("Shift", "Enter", "7") or the glyph of a pad control.
[[nodiscard]] std::string keyCapText(KeyCode key);

}  // namespace sw
