// ControlActions: every control a player can rebind, one row per key-map field (or per on-screen
// button with a key of its own), with its group on the controls screen, its label, where its key
// lives, the shipped keyboard key and the default game-controller chord. The rows follow the key
// maps; the key maps themselves stay scene components and only their values are rebound.
#pragma once

#include <span>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace sw {

// The controls screen's sections, in the order it shows them.
enum class ControlGroup { Driving, Crane, Outriggers, Forklift, Loader, Backhoe, Cameras, OnFoot };
inline constexpr int kControlGroupCount = 8;

// Where a control's key is kept: a key field of a component, or the key of the ButtonKey on the
// object with that name.
struct ControlAction {
    std::string_view id;         // settings key: "crane.onOffHook"
    ControlGroup group;
    std::string_view label;      // shown on the controls screen
    std::string_view machine;    // actions of one machine must not share a chord
    std::string_view component;  // "KeyController", "Moveliftcar", ..., or "ButtonKey"
    std::string_view field;      // the key field, or for "ButtonKey" the button object's name
    std::string_view modifierField;  // the triple's AB field, held with this key; "" when none
    bool modifier = false;           // an AB field itself (shared by design between motions)
    KeyCode key = KeyCode::None;     // shipped keyboard key (the scenes' value)
    KeyCode pad = KeyCode::None;     // default pad control; None: not on the pad by default
    KeyCode padModifier = KeyCode::None;  // shoulder held with it
};

// Every rebindable control, grouped in screen order.
[[nodiscard]] std::span<const ControlAction> controlActions();
// The row with this id, or nullptr.
[[nodiscard]] const ControlAction* findControlAction(std::string_view id);
// The group's heading ("Driving", "Crane", ...).
[[nodiscard]] std::string_view controlGroupName(ControlGroup group);
// The settings key of a group ("driving", "crane", ...).
[[nodiscard]] std::string_view controlGroupKey(ControlGroup group);

}  // namespace sw
