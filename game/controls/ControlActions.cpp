/*
 * Holds the fixed table of control actions and the lookups over it. Each row ties a stable id and
 * a label to a field, named by machine, component and field strings, and gives the default
 * keyboard key, pad control and pad modifier. Three small constexpr builders fill the rows, one
 * for plain keys, one for directions that need a modifier and one for the modifiers themselves, so
 * that each kind sets the modifier name and flag in the same way. Callers walk the whole table,
 * find one row by id, or turn a group into its display name or its key. Nothing here changes at
 * run time.
 */
#include "game/controls/ControlActions.h"

#include <array>

namespace sw {

namespace {

using G = ControlGroup;
using K = KeyCode;

// The machine strings stored in the rows. Front loader and backhoe rows share the one machine
// string "loaderbackhoe", so the machine alone does not tell the two apart; their group or
// component does. Using constants means a misspelt name stops the build, whereas a misspelt
// literal would simply become another machine.
constexpr std::string_view kCrane = "crane";
constexpr std::string_view kForklift = "forklift";
constexpr std::string_view kLoaderBackhoe = "loaderbackhoe";
// The component that most crane rows point at. The exceptions name "ButtonKey" directly: the two
// engine switches and the four rows that move all beams or all jacks at once.
constexpr std::string_view kMap = "KeyController";

// A plain key-map field.
constexpr ControlAction key(std::string_view id, G g, std::string_view label, std::string_view machine,
                            std::string_view component, std::string_view field, K k, K pad = K::None,
                            K padModifier = K::None) {
    // The list is filled by position, so its order must follow the members of ControlAction. The
    // empty string and false mark a row that neither needs a modifier field nor is one. The three
    // key arguments share a type, so the compiler will not notice if two are swapped. For
    // "crane.onOffHook" they are N, PadA and, by default, None.
    return {id, g, label, machine, component, field, "", false, k, pad, padModifier};
}

// A direction of a key triple: held with its modifier field.
constexpr ControlAction triple(std::string_view id, G g, std::string_view label, std::string_view machine,
                               std::string_view component, std::string_view field, std::string_view modifierField,
                               K k, K pad = K::None, K padModifier = K::None) {
    // The row carries the name of its modifier field, not the modifier's key, so the keyboard
    // modifier's default is written once, in the modifier's own row. The pad does not use that
    // field name: its modifier is given here directly. For "crane.arrowBack_B" the keyboard side
    // is T with whatever "arrow_AB" holds, by default LeftShift, and the pad side is
    // PadRightStickUp with PadRightShoulder. The flag stays false because this row is a direction,
    // not a modifier.
    return {id, g, label, machine, component, field, modifierField, false, k, pad, padModifier};
}

// The AB field of a triple.
constexpr ControlAction modifier(std::string_view id, G g, std::string_view label, std::string_view machine,
                                 std::string_view component, std::string_view field, K k) {
    // The flag is true only for rows built here, which lets a reader of the table separate
    // modifiers from actions. Both pad entries are None because a pad modifier is given in each
    // direction's own row. One modifier row can serve several directions: "hook_AB" is named by
    // both winch hoist and winch lower.
    return {id, g, label, machine, component, field, "", true, k, K::None, K::None};
}

// Rows of one group stand together, and ids are unique. A triple's modifier field needs a modifier
// row with the same machine and component, as each one here has. Keys repeat across loader and
// backhoe, and the default modifiers keep them apart: T with LeftShift slides the right side out,
// while T with LeftControl moves boom 1. On the pad, the shoulder does the same job. The field
// string decides what is bound, and its wording can run opposite to the label:
// "rotationCraneRight" is labelled "Slew left", and "hookDown_B" is "Winch hoist". Check the
// field, not the label, before changing a default.
constexpr ControlAction kActions[] = {
    // Driving (the throttle and steering stay on the arrows / W A S D and the left stick and triggers).
    key("crane.handBrake", G::Driving, "Hand brake (hold)", kCrane, kMap, "handBrake", K::Space, K::PadLeftShoulder),
    key("crane.beepSound", G::Driving, "Horn", kCrane, kMap, "beepSound", K::B, K::PadLeftStick),
    key("crane.headlinghts", G::Driving, "Headlights", kCrane, kMap, "headlinghts", K::Z, K::PadRightStick),
    key("crane.turning", G::Driving, "Indicators", kCrane, kMap, "turning", K::X, K::PadY, K::PadRightShoulder),
    key("crane.truckEngine", G::Driving, "Truck engine", kCrane, "ButtonKey", "StartTruckButton", K::End, K::PadX,
        K::PadRightShoulder),
    key("crane.uPTruckLift", G::Driving, "Truck body up", kCrane, kMap, "uPTruckLift", K::PageUp, K::PadDpadUp,
        K::PadRightShoulder),
    key("crane.downTruckLift", G::Driving, "Truck body down", kCrane, kMap, "downTruckLift", K::PageDown,
        K::PadDpadDown, K::PadRightShoulder),
    key("crane.joinTrailer", G::Driving, "Couple trailer", kCrane, kMap, "joinTrailer", K::Alpha1, K::PadDpadLeft,
        K::PadRightShoulder),
    key("crane.openTrailer", G::Driving, "Trailer covers", kCrane, kMap, "openTrailer", K::Alpha2, K::PadDpadRight,
        K::PadRightShoulder),

    // Crane.
    key("crane.craneEngine", G::Crane, "Crane engine", kCrane, "ButtonKey", "StartCraneButton", K::V, K::PadX),
    key("crane.onOffCrane", G::Crane, "Crane / drive mode", kCrane, kMap, "onOffCrane", K::Tab, K::PadY),
    key("crane.onOffHook", G::Crane, "Hook release / stow", kCrane, kMap, "onOffHook", K::N, K::PadA),
    key("crane.cargoCapture", G::Crane, "Sling / unsling", kCrane, kMap, "cargoCapture", K::Return, K::PadB),
    key("crane.rotationCraneRight", G::Crane, "Slew left", kCrane, kMap, "rotationCraneRight", K::Q,
        K::PadLeftStickLeft),
    key("crane.rotationCraneLeft", G::Crane, "Slew right", kCrane, kMap, "rotationCraneLeft", K::E,
        K::PadLeftStickRight),
    key("crane.arrowDown", G::Crane, "Boom raise", kCrane, kMap, "arrowDown", K::R, K::PadRightStickUp),
    key("crane.arrowUp", G::Crane, "Boom lower", kCrane, kMap, "arrowUp", K::F, K::PadRightStickDown),
    triple("crane.arrowBack_B", G::Crane, "Telescope extend", kCrane, kMap, "arrowBack_B", "arrow_AB", K::T,
           K::PadRightStickUp, K::PadRightShoulder),
    triple("crane.arrowForward_A", G::Crane, "Telescope retract", kCrane, kMap, "arrowForward_A", "arrow_AB", K::G,
           K::PadRightStickDown, K::PadRightShoulder),
    modifier("crane.arrow_AB", G::Crane, "Telescope modifier", kCrane, kMap, "arrow_AB", K::LeftShift),
    triple("crane.hookDown_B", G::Crane, "Winch hoist", kCrane, kMap, "hookDown_B", "hook_AB", K::Y,
           K::PadRightTrigger),
    triple("crane.hookUp_A", G::Crane, "Winch lower", kCrane, kMap, "hookUp_A", "hook_AB", K::H, K::PadLeftTrigger),
    modifier("crane.hook_AB", G::Crane, "Winch modifier", kCrane, kMap, "hook_AB", K::LeftShift),
    key("crane.rotationHookLeft", G::Crane, "Hook turn left (unused)", kCrane, kMap, "rotationHookLeft", K::None),
    key("crane.rotationHookRight", G::Crane, "Hook turn right (unused)", kCrane, kMap, "rotationHookRight", K::None),

    // Outriggers: all four at once from the on-screen buttons' keys, then each corner.
    key("crane.beamsOut", G::Outriggers, "All beams out", kCrane, "ButtonKey", "BeamsOut", K::Alpha3, K::PadDpadRight,
        K::PadLeftShoulder),
    key("crane.beamsIn", G::Outriggers, "All beams in", kCrane, "ButtonKey", "BeamsIn", K::Alpha4, K::PadDpadLeft,
        K::PadLeftShoulder),
    key("crane.jacksDown", G::Outriggers, "All jacks down", kCrane, "ButtonKey", "JacksDown", K::Alpha5,
        K::PadDpadDown, K::PadLeftShoulder),
    key("crane.jacksUp", G::Outriggers, "All jacks up", kCrane, "ButtonKey", "JacksUp", K::Alpha6, K::PadDpadUp,
        K::PadLeftShoulder),
    triple("crane.supportsFL_A", G::Outriggers, "Jack up FL", kCrane, kMap, "supportsFL_A", "supportsFL_AB", K::Alpha7),
    triple("crane.supportsFR_A", G::Outriggers, "Jack up FR", kCrane, kMap, "supportsFR_A", "supportsFR_AB", K::Alpha8),
    triple("crane.supportsBL_A", G::Outriggers, "Jack up BL", kCrane, kMap, "supportsBL_A", "supportsBL_AB", K::Alpha9),
    triple("crane.supportsBR_A", G::Outriggers, "Jack up BR", kCrane, kMap, "supportsBR_A", "supportsBR_AB", K::Alpha0),
    triple("crane.supportsFL_B", G::Outriggers, "Jack down FL", kCrane, kMap, "supportsFL_B", "supportsFL_AB", K::U),
    triple("crane.supportsFR_B", G::Outriggers, "Jack down FR", kCrane, kMap, "supportsFR_B", "supportsFR_AB", K::I),
    triple("crane.supportsBL_B", G::Outriggers, "Jack down BL", kCrane, kMap, "supportsBL_B", "supportsBL_AB", K::O),
    triple("crane.supportsBR_B", G::Outriggers, "Jack down BR", kCrane, kMap, "supportsBR_B", "supportsBR_AB", K::P),
    triple("crane.supportsLiftFL_A", G::Outriggers, "Beam out FL", kCrane, kMap, "supportsLiftFL_A",
           "supportsLiftFL_AB", K::J),
    triple("crane.supportsLiftFR_A", G::Outriggers, "Beam out FR", kCrane, kMap, "supportsLiftFR_A",
           "supportsLiftFR_AB", K::K),
    triple("crane.supportsLiftBL_A", G::Outriggers, "Beam out BL", kCrane, kMap, "supportsLiftBL_A",
           "supportsLiftBL_AB", K::L),
    triple("crane.supportsLiftBR_A", G::Outriggers, "Beam out BR", kCrane, kMap, "supportsLiftBR_A",
           "supportsLiftBR_AB", K::Semicolon),
    triple("crane.supportsLiftFL_B", G::Outriggers, "Beam in FL", kCrane, kMap, "supportsLiftFL_B",
           "supportsLiftFL_AB", K::M),
    triple("crane.supportsLiftFR_B", G::Outriggers, "Beam in FR", kCrane, kMap, "supportsLiftFR_B",
           "supportsLiftFR_AB", K::Comma),
    triple("crane.supportsLiftBL_B", G::Outriggers, "Beam in BL", kCrane, kMap, "supportsLiftBL_B",
           "supportsLiftBL_AB", K::Period),
    triple("crane.supportsLiftBR_B", G::Outriggers, "Beam in BR", kCrane, kMap, "supportsLiftBR_B",
           "supportsLiftBR_AB", K::Slash),
    modifier("crane.supportsFL_AB", G::Outriggers, "Jack FL modifier", kCrane, kMap, "supportsFL_AB", K::LeftControl),
    modifier("crane.supportsFR_AB", G::Outriggers, "Jack FR modifier", kCrane, kMap, "supportsFR_AB", K::LeftControl),
    modifier("crane.supportsBL_AB", G::Outriggers, "Jack BL modifier", kCrane, kMap, "supportsBL_AB", K::LeftControl),
    modifier("crane.supportsBR_AB", G::Outriggers, "Jack BR modifier", kCrane, kMap, "supportsBR_AB", K::LeftControl),
    modifier("crane.supportsLiftFL_AB", G::Outriggers, "Beam FL modifier", kCrane, kMap, "supportsLiftFL_AB",
             K::LeftControl),
    modifier("crane.supportsLiftFR_AB", G::Outriggers, "Beam FR modifier", kCrane, kMap, "supportsLiftFR_AB",
             K::LeftControl),
    modifier("crane.supportsLiftBL_AB", G::Outriggers, "Beam BL modifier", kCrane, kMap, "supportsLiftBL_AB",
             K::LeftControl),
    modifier("crane.supportsLiftBR_AB", G::Outriggers, "Beam BR modifier", kCrane, kMap, "supportsLiftBR_AB",
             K::LeftControl),

    // Forklift mast.
    key("forklift.Key2", G::Forklift, "Mast raise", kForklift, "Moveliftcar", "Key2", K::R, K::PadRightStickUp),
    key("forklift.Key1", G::Forklift, "Mast lower", kForklift, "Moveliftcar", "Key1", K::F, K::PadRightStickDown),

    // Front loader.
    triple("loader.KeyFOR1", G::Loader, "Arm up", kLoaderBackhoe, "FrontArrow", "KeyFOR1", "KeyAB1", K::K,
           K::PadRightStickUp),
    triple("loader.KeyBAK1", G::Loader, "Arm down", kLoaderBackhoe, "FrontArrow", "KeyBAK1", "KeyAB1", K::I,
           K::PadRightStickDown),
    modifier("loader.KeyAB1", G::Loader, "Arm modifier", kLoaderBackhoe, "FrontArrow", "KeyAB1", K::LeftShift),
    triple("loader.KeyFOR2", G::Loader, "Bucket tilt up", kLoaderBackhoe, "FrontArrow", "KeyFOR2", "KeyAB2", K::L,
           K::PadRightStickRight),
    triple("loader.KeyBAK2", G::Loader, "Bucket tilt down", kLoaderBackhoe, "FrontArrow", "KeyBAK2", "KeyAB2", K::J,
           K::PadRightStickLeft),
    modifier("loader.KeyAB2", G::Loader, "Bucket modifier", kLoaderBackhoe, "FrontArrow", "KeyAB2", K::LeftShift),
    triple("loader.bucketFOR", G::Loader, "Front part turn +", kLoaderBackhoe, "FrontBucket", "KeyFOR", "KeyAB", K::U,
           K::PadRightStickUp, K::PadLeftShoulder),
    triple("loader.bucketBAK", G::Loader, "Front part turn -", kLoaderBackhoe, "FrontBucket", "KeyBAK", "KeyAB", K::O,
           K::PadRightStickDown, K::PadLeftShoulder),
    modifier("loader.bucketAB", G::Loader, "Front part modifier", kLoaderBackhoe, "FrontBucket", "KeyAB",
             K::LeftShift),
    triple("loader.liftFOR_L", G::Loader, "Left slide out", kLoaderBackhoe, "FrontLift", "KeyFOR_L", "KeyAB_L", K::Y,
           K::PadRightStickLeft, K::PadLeftShoulder),
    triple("loader.liftBAK_L", G::Loader, "Left slide in", kLoaderBackhoe, "FrontLift", "KeyBAK_L", "KeyAB_L", K::H),
    modifier("loader.liftAB_L", G::Loader, "Left slide modifier", kLoaderBackhoe, "FrontLift", "KeyAB_L",
             K::LeftShift),
    triple("loader.liftFOR_R", G::Loader, "Right slide out", kLoaderBackhoe, "FrontLift", "KeyFOR_R", "KeyAB_R", K::T,
           K::PadRightStickRight, K::PadLeftShoulder),
    triple("loader.liftBAK_R", G::Loader, "Right slide in", kLoaderBackhoe, "FrontLift", "KeyBAK_R", "KeyAB_R", K::G),
    modifier("loader.liftAB_R", G::Loader, "Right slide modifier", kLoaderBackhoe, "FrontLift", "KeyAB_R",
             K::LeftShift),

    // Rear backhoe: the right shoulder picks it on the pad.
    triple("backhoe.KeyFOR_Arrow1", G::Backhoe, "Boom 1 +", kLoaderBackhoe, "RearArron", "KeyFOR_Arrow1",
           "KeyAB_Arrow1", K::T, K::PadRightStickLeft, K::PadRightShoulder),
    triple("backhoe.KeyBAK_Arrow1", G::Backhoe, "Boom 1 -", kLoaderBackhoe, "RearArron", "KeyBAK_Arrow1",
           "KeyAB_Arrow1", K::G, K::PadRightStickRight, K::PadRightShoulder),
    triple("backhoe.KeyFOR_Arrow2", G::Backhoe, "Boom 2 +", kLoaderBackhoe, "RearArron", "KeyFOR_Arrow2",
           "KeyAB_Arrow2", K::Y, K::PadRightStickUp, K::PadRightShoulder),
    triple("backhoe.KeyBAK_Arrow2", G::Backhoe, "Boom 2 -", kLoaderBackhoe, "RearArron", "KeyBAK_Arrow2",
           "KeyAB_Arrow2", K::H, K::PadRightStickDown, K::PadRightShoulder),
    triple("backhoe.KeyFOR_Arrow3", G::Backhoe, "Boom 3 +", kLoaderBackhoe, "RearArron", "KeyFOR_Arrow3",
           "KeyAB_Arrow3", K::U, K::PadDpadUp, K::PadRightShoulder),
    triple("backhoe.KeyBAK_Arrow3", G::Backhoe, "Boom 3 -", kLoaderBackhoe, "RearArron", "KeyBAK_Arrow3",
           "KeyAB_Arrow3", K::J, K::PadDpadDown, K::PadRightShoulder),
    triple("backhoe.KeyFOR_Arrow4", G::Backhoe, "Bucket +", kLoaderBackhoe, "RearArron", "KeyFOR_Arrow4",
           "KeyAB_Arrow4", K::I, K::PadDpadRight, K::PadRightShoulder),
    triple("backhoe.KeyBAK_Arrow4", G::Backhoe, "Bucket -", kLoaderBackhoe, "RearArron", "KeyBAK_Arrow4",
           "KeyAB_Arrow4", K::K, K::PadDpadLeft, K::PadRightShoulder),
    triple("backhoe.KeyFOR_L", G::Backhoe, "Left stabiliser +", kLoaderBackhoe, "RearArron", "KeyFOR_L", "KeyAB_L",
           K::Q, K::PadDpadUp, K::PadLeftShoulder),
    triple("backhoe.KeyBAK_L", G::Backhoe, "Left stabiliser -", kLoaderBackhoe, "RearArron", "KeyBAK_L", "KeyAB_L",
           K::Z, K::PadDpadDown, K::PadLeftShoulder),
    triple("backhoe.KeyFOR_R", G::Backhoe, "Right stabiliser +", kLoaderBackhoe, "RearArron", "KeyFOR_R", "KeyAB_R",
           K::E, K::PadDpadRight, K::PadLeftShoulder),
    triple("backhoe.KeyBAK_R", G::Backhoe, "Right stabiliser -", kLoaderBackhoe, "RearArron", "KeyBAK_R", "KeyAB_R",
           K::C, K::PadDpadLeft, K::PadLeftShoulder),
    triple("backhoe.KeyFOR_Arrow", G::Backhoe, "Side shift +", kLoaderBackhoe, "RearArron", "KeyFOR_Arrow",
           "KeyAB_Arrow", K::R),
    triple("backhoe.KeyBAK_Arrow", G::Backhoe, "Side shift -", kLoaderBackhoe, "RearArron", "KeyBAK_Arrow",
           "KeyAB_Arrow", K::F),
    triple("backhoe.KeyFOR_Arrow5", G::Backhoe, "Extend +", kLoaderBackhoe, "RearArron", "KeyFOR_Arrow5",
           "KeyAB_Arrow5", K::O),
    triple("backhoe.KeyBAK_Arrow5", G::Backhoe, "Extend -", kLoaderBackhoe, "RearArron", "KeyBAK_Arrow5",
           "KeyAB_Arrow5", K::L),
    triple("backhoe.ticksFOR", G::Backhoe, "Rear part turn +", kLoaderBackhoe, "Ticks", "KeyFOR", "KeyAB", K::X),
    triple("backhoe.ticksBAK", G::Backhoe, "Rear part turn -", kLoaderBackhoe, "Ticks", "KeyBAK", "KeyAB", K::V),
    modifier("backhoe.KeyAB_L", G::Backhoe, "Left stabiliser modifier", kLoaderBackhoe, "RearArron", "KeyAB_L", K::LeftControl),
    modifier("backhoe.KeyAB_R", G::Backhoe, "Right stabiliser modifier", kLoaderBackhoe, "RearArron", "KeyAB_R", K::LeftControl),
    modifier("backhoe.KeyAB_Arrow", G::Backhoe, "Side shift modifier", kLoaderBackhoe, "RearArron", "KeyAB_Arrow", K::LeftControl),
    modifier("backhoe.KeyAB_Arrow1", G::Backhoe, "Boom 1 modifier", kLoaderBackhoe, "RearArron", "KeyAB_Arrow1", K::LeftControl),
    modifier("backhoe.KeyAB_Arrow2", G::Backhoe, "Boom 2 modifier", kLoaderBackhoe, "RearArron", "KeyAB_Arrow2", K::LeftControl),
    modifier("backhoe.KeyAB_Arrow3", G::Backhoe, "Boom 3 modifier", kLoaderBackhoe, "RearArron", "KeyAB_Arrow3", K::LeftControl),
    modifier("backhoe.KeyAB_Arrow4", G::Backhoe, "Bucket modifier", kLoaderBackhoe, "RearArron", "KeyAB_Arrow4", K::LeftControl),
    modifier("backhoe.KeyAB_Arrow5", G::Backhoe, "Extend modifier", kLoaderBackhoe, "RearArron", "KeyAB_Arrow5", K::LeftControl),
    modifier("backhoe.ticksAB", G::Backhoe, "Rear part modifier", kLoaderBackhoe, "Ticks", "KeyAB", K::LeftControl),

    // Cameras.
    key("crane.cameraCraneA_B", G::Cameras, "Outside / cab camera", kCrane, kMap, "cameraCraneA_B", K::C, K::PadBack),
    key("crane.cameraOnMouse", G::Cameras, "Free the pointer (hold)", kCrane, kMap, "cameraOnMouse", K::LeftAlt),
};

// Display names, indexed by the numeric value of ControlGroup, so the order must match the
// enumerators. The array size comes from kControlGroupCount: too many names stop the build, but
// too few leave the remaining entries as empty views without an error. Add the name here whenever
// a group is added. No row in the table above belongs to an on-foot group, so a group can have a
// name and yet no actions.
constexpr std::array<std::string_view, kControlGroupCount> kGroupNames{
    "Driving", "Crane", "Outriggers", "Forklift", "Loader", "Backhoe", "Cameras", "On foot"};
// Lower-case keys without spaces, in the same order as the names above: "On foot" pairs with
// "onfoot". The two arrays are linked only by position, so an entry inserted or moved in one must
// be inserted or moved in the other, or a group would report another group's key.
constexpr std::array<std::string_view, kControlGroupCount> kGroupKeys{
    "driving", "crane", "outriggers", "forklift", "loader", "backhoe", "cameras", "onfoot"};

}  // namespace

// The span views the constant table itself and copies nothing. The table lives as long as the
// program, and so do the string literals its rows point at, so callers may keep the span, or
// pointers to its rows, for as long as they like. Rows come in the order written, which keeps each
// group in one run.
std::span<const ControlAction> controlActions() { return kActions; }

// Returns a pointer into the same table, so the result needs no freeing and stays valid. The match
// is exact and case-sensitive: ids must be spelt as in the rows, such as "crane.headlinghts" or
// "crane.uPTruckLift".
const ControlAction* findControlAction(std::string_view id) {
    // A plain scan from the top. If an id were ever repeated, the first row would win and the
    // later one could not be reached through this function.
    for (const ControlAction& a : kActions)
        if (a.id == id) return &a;
    // An unknown id is an ordinary result, not an error, so callers must check for null before
    // reading the row.
    return nullptr;
}

// The cast value is used as an index without a range check, so the group must be a real one, with
// a value below kControlGroupCount.
std::string_view controlGroupName(ControlGroup group) { return kGroupNames[static_cast<std::size_t>(group)]; }
// The same precondition holds as for controlGroupName. The returned view points at a literal, so
// it can be stored without copying the text.
std::string_view controlGroupKey(ControlGroup group) { return kGroupKeys[static_cast<std::size_t>(group)]; }

}  // namespace sw
