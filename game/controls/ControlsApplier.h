// ControlsApplier: puts the player's controls into the loaded scene. When its object wakes (every
// mode scene has one, in the pause menu) it reads the "controls" settings and writes the player's
// keys into the scene's key maps (KeyController, the forklift mast and the loader-backhoe parts),
// the keys of the on-screen buttons that work the same controls (ButtonKey, TouchKey), gives the
// input the pad chords of the machines in the scene, the player's keys for the labels and hints
// (KeyLabel, StepGuide) and the axis tuning, and scales and fades the touch layout. The controls screen edits its bindings and calls Apply again after each change.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vec.h"
#include "game/controls/ControlBindings.h"

namespace sw {

template <class T>
class TypeBuilder;
class Canvas;
class Scene;

class ControlsApplier : public Component {
    SW_COMPONENT(ControlsApplier)
public:
    static void reflect(TypeBuilder<ControlsApplier>& t);

    // Reads the settings and applies them to the scene.
    void Awake() override;
    // Writes the bindings into the scene and the input (again); call after changing bindings().
    void Apply();
    // Stores the bindings in the per-user settings and applies them; false (logged) if not stored.
    bool Save();

    [[nodiscard]] ControlBindings& bindings() { return bindings_; }
    // True when the scene holds a key map of this machine ("crane", "forklift", "loaderbackhoe").
    [[nodiscard]] bool hasMachine(std::string_view machine) const;

    // The settings section the controls live in.
    static constexpr const char* kSettingsSection = "controls";
    // Reads the bindings from the world's settings, logging bad entries.
    [[nodiscard]] static ControlBindings loadBindings(World& world);
    // Stores bindings in the world's settings and the user file; false (error logged) if not stored.
    static bool saveBindings(World& world, const ControlBindings& bindings);

private:
    // A key field found in the scene and the control it holds.
    struct KeySlot {
        Ref<Component> component;
        const ControlAction* action = nullptr;
    };
    // An on-screen key (TouchKey) that follows the control whose scene key it had.
    struct FollowingKey {
        Ref<Component> component;
        KeyCode sceneKey = KeyCode::None;
        std::string machine;
    };
    struct TouchCanvas {
        Ref<Canvas> canvas;
        Vec2 referenceResolution;
    };

    void collect();
    void writeKey(Component& c, std::string_view field, KeyCode key);
    [[nodiscard]] KeyCode readKey(const Component& c, std::string_view field) const;
    void applyPad();
    void applyTouchLayout();

    ControlBindings bindings_;
    std::vector<KeySlot> slots_;
    std::vector<FollowingKey> following_;
    std::vector<TouchCanvas> touchCanvases_;
    std::vector<std::string> machines_;
    bool collected_ = false;
};

}  // namespace sw
