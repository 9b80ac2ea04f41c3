// GarageCatalog: the machines the garage sells per mode, the paint palette, the parts of the road
// vehicles and the upgrade steps, with their prices and the numbers they change. The first machine
// of each mode is the one its scene's prefab already carries: its numbers are the prefab's own, so
// a player who buys nothing drives exactly what the levels were made with.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/shared/ProgressKeys.h"

namespace sw::garage {

// A drive controller's and body's numbers (the fields they set in the vehicle prefabs).
struct DriveNumbers {
    float massKg;            // Rigidbody.mass
    float drag;              // Rigidbody.drag: the linear damping that sets the top speed
    float maxAccel;          // motor torque per driven wheel, N*m
    float maxBrake;          // hand-brake torque per driven wheel, N*m
    float brakingOnTheGo;    // brake torque with the throttle released, N*m
};

// One machine of the garage. Its global index (position in kMachines) names its store keys.
struct Machine {
    Mode mode;
    std::string_view name;
    int price;                 // coins; 0 for the first machine of a mode, which every player owns
    DriveNumbers drive;
    int drivenWheels;          // wheels the motor drives (for the top-speed figure)
    float drivenWheelRadius;   // m
    float powerKw;             // engine power shown in the garage
    float liftCapacityT;       // lifting capacity shown in the garage, tonnes
    float boomReachScale;      // crane carriers: the telescope sections' reach relative to the stock carrier
    std::uint32_t bodyColour;  // stock paint 0xRRGGBB of the body material
    std::uint32_t secondColour;  // stock paint of the second material
    // The material the body colour repaints; a name the palette lacks stands for the renderers
    // drawn in bodyColour without a material (the tractor's hood, roof and fenders).
    std::string_view bodyMaterial;
    std::string_view secondMaterial;  // the material the second colour repaints
};

// Every machine, grouped by mode in mode order; the first of each mode is its stock machine.
extern const std::array<Machine, 8> kMachines;

// The machines of one mode as global indices (first = stock).
[[nodiscard]] std::span<const int> machinesOf(Mode mode);
// The global index of a mode's stock machine.
[[nodiscard]] int stockMachine(Mode mode);
// The machine at a global index, or nullptr outside the table.
[[nodiscard]] const Machine* machineAt(int index);

// Paint: the palette offered for both colours, 0xRRGGBB.
extern const std::array<std::uint32_t, 10> kPalette;

// Upgrades: three steps each, bought in order.
enum class Upgrade { Engine, Speed, Brake };
inline constexpr int kUpgradeSteps = 3;
// Coins for step 1, 2 and 3.
inline constexpr std::array<int, kUpgradeSteps> kUpgradePrices{150, 300, 450};
// What each step adds: the engine's torque +10 %, the top speed about +10 % (drag divided by
// 1 + 0.10 per step), the brakes' torques +15 %.
inline constexpr float kEngineStep = 0.10f;
inline constexpr float kSpeedStep = 0.10f;
inline constexpr float kBrakeStep = 0.15f;
// The drive numbers of a machine with the given upgrade steps (each 0..3).
[[nodiscard]] DriveNumbers upgraded(const DriveNumbers& stock, int engineSteps, int speedSteps, int brakeSteps);
// Estimated top speed on flat ground, m/s: where the driven wheels' push, less rolling resistance,
// equals the body's drag (v / (1 + drag * dt) per step is a deceleration of drag * v).
[[nodiscard]] float topSpeed(const Machine& m, const DriveNumbers& d);

// Parts: each kind has options; option 0 is the stock part, owned by all.
enum class PartKind { Ring, Exhaust, Guard, Horn, Roof };
inline constexpr std::array<PartKind, 5> kPartKinds{PartKind::Ring, PartKind::Exhaust, PartKind::Guard,
                                                    PartKind::Horn, PartKind::Roof};
struct PartOption {
    std::string_view name;
    int price;
};
// The part kinds a mode's machines take: all five on the crane carriers; rims, exhausts and roof
// bars on the forklifts and loader-backhoes (the mast and the loader arm leave no room for a
// guard); rims, exhausts, guards and roof bars on the tractors. Only the crane carriers' drive has a horn.
[[nodiscard]] std::span<const PartKind> partKindsOf(Mode mode);
// True when the mode's machines take parts of that kind.
[[nodiscard]] bool takesPart(Mode mode, PartKind kind);
// The options of a part kind.
[[nodiscard]] std::span<const PartOption> partOptions(PartKind kind);
// Display name of a part kind ("Rims", "Exhaust", ...).
[[nodiscard]] std::string_view partKindName(PartKind kind);

// Rims: the colour each option gives the rim material (option 0 keeps the stock steel).
extern const std::array<std::uint32_t, 4> kRimColours;
// Horns: the clip each option plays.
extern const std::array<std::string_view, 3> kHornClips;

// Coins a first run starts with.
inline constexpr int kStartingCoins = 500;

}  // namespace sw::garage
