/*
 * Holds the garage's constant tables and the functions that look them up or calculate from them.
 * Machines are known by their position in kMachines, and parts by kind plus position in that
 * kind's option list, so the order of rows is part of the data's meaning. The per-mode lists
 * choose which machines and part kinds apply. For driving figures, upgraded adjusts a machine's
 * stock numbers and topSpeed turns the result into an estimate.
 */
#include "game/garage/GarageCatalog.h"

#include <algorithm>
#include <cassert>

namespace sw::garage {

namespace {

constexpr std::uint32_t kStockYellow = 0xF0B414;  // the machineYellow material
constexpr std::uint32_t kStockWhite = 0xECECE8;   // cabWhite
constexpr std::uint32_t kStockDark = 0x3E4044;    // steelDark
constexpr std::uint32_t kStockTractorRed = 0xB2221E;  // the tractor's own body colour (no material)
constexpr std::string_view kTractorBody = "tractorBody";

// Rolling resistance the wheel model puts on every grounded tyre, as a share of its load.
constexpr float kRollingResistance = 0.015f;
constexpr float kGravity = 9.81f;

// These are positions in kMachines, so moving or inserting a row there means changing these lists
// too. The first entry is the one stockMachine returns.
constexpr std::array<int, 2> kCraneMachines{0, 1};
constexpr std::array<int, 2> kForkliftMachines{2, 3};
constexpr std::array<int, 2> kTractorMachines{4, 5};
constexpr std::array<int, 2> kDozerMachines{6, 7};

constexpr std::array<PartKind, 5> kCraneParts{PartKind::Ring, PartKind::Exhaust, PartKind::Guard, PartKind::Horn,
                                              PartKind::Roof};
// Shared by the forklift and dozer modes, so a change here affects both.
constexpr std::array<PartKind, 3> kCompactParts{PartKind::Ring, PartKind::Exhaust, PartKind::Roof};
constexpr std::array<PartKind, 4> kTractorParts{PartKind::Ring, PartKind::Exhaust, PartKind::Guard, PartKind::Roof};

// A position in these option lists is the option number. kRimColours runs parallel to kRings and
// kHornClips to kHorns, so a new rim or horn needs an entry in both tables.
constexpr std::array<PartOption, 4> kRings{{{"Steel", 0}, {"Chrome", 120}, {"Black", 120}, {"Gold", 250}}};
constexpr std::array<PartOption, 3> kExhausts{{{"None", 0}, {"Single stack", 150}, {"Twin stacks", 260}}};
constexpr std::array<PartOption, 2> kGuards{{{"None", 0}, {"Bull bar", 200}}};
constexpr std::array<PartOption, 3> kHorns{{{"Standard", 0}, {"Air horn", 180}, {"Deep horn", 180}}};
constexpr std::array<PartOption, 3> kRoofs{{{"None", 0}, {"Beacon bar", 160}, {"Light bar", 220}}};

}  // namespace

// Stock rows repeat the prefabs' own numbers (a test holds them to the prefab files).
const std::array<Machine, 8> kMachines{{
    {Mode::Crane, "Crane carrier 40 t", 0, {9000.0f, 0.232f, 4200.0f, 12000.0f, 8000.0f}, 4, 0.55f, 280.0f, 40.0f,
     1.0f, kStockYellow, kStockWhite, "machineYellow", "cabWhite"},
    {Mode::Crane, "Crane carrier 100 t", 1200, {12500.0f, 0.232f, 5900.0f, 16500.0f, 11000.0f}, 4, 0.55f, 400.0f,
     100.0f, 1.2f, 0xC8281E, 0xF0F0F0, "machineYellow", "cabWhite"},
    {Mode::Forklift, "Compact forklift 2.5 t", 0, {2600.0f, 0.246f, 550.0f, 3000.0f, 2100.0f}, 2, 0.28f, 36.0f, 2.5f,
     1.0f, kStockYellow, kStockDark, "machineYellow", "steelDark"},
    {Mode::Forklift, "Heavy forklift 5 t", 900, {3900.0f, 0.246f, 820.0f, 4400.0f, 3100.0f}, 2, 0.28f, 55.0f, 5.0f, 1.0f,
     0xE06414, kStockDark, "machineYellow", "steelDark"},
    {Mode::Tractor, "Small tractor 75 kW", 0, {3200.0f, 0.127f, 1800.0f, 6000.0f, 5300.0f}, 2, 0.72f, 75.0f, 2.5f,
     1.0f, kStockTractorRed, kStockYellow, kTractorBody, "machineYellow"},
    {Mode::Tractor, "Big tractor 150 kW", 1000, {4600.0f, 0.127f, 2900.0f, 8600.0f, 7600.0f}, 2, 0.72f, 150.0f, 5.0f,
     1.0f, 0x2D8C32, kStockYellow, kTractorBody, "machineYellow"},
    {Mode::Dozer, "Loader-backhoe", 0, {7500.0f, 0.199f, 5200.0f, 15000.0f, 12500.0f}, 2, 0.67f, 70.0f, 1.0f, 1.0f,
     kStockYellow, kStockDark, "machineYellow", "steelDark"},
    {Mode::Dozer, "Large loader-backhoe", 1100, {9800.0f, 0.199f, 6900.0f, 19500.0f, 16300.0f}, 2, 0.67f, 100.0f, 1.6f,
     1.0f, 0xE6BE00, 0x282828, "machineYellow", "steelDark"},
}};

// Some stock paints are absent, such as the large loader-backhoe's 0xE6BE00, so a machine's colour
// may match no entry.
const std::array<std::uint32_t, 10> kPalette{0xF0B414, 0xC8281E, 0xE06414, 0x2D8C32, 0x1E50B4,
                                             0xECECE8, 0x282828, 0x808488, 0x6E3CA0, 0x3CB4C8};

// Entry 0 marks the rims that keep their own colour and does not mean black paint.
const std::array<std::uint32_t, 4> kRimColours{0, 0xD8DCE0, 0x1C1C1E, 0xD4AF37};
const std::array<std::string_view, 3> kHornClips{"horn", "garage.airHorn", "garage.deepHorn"};

std::span<const int> machinesOf(Mode mode) {
    switch (mode) {
        case Mode::Crane: return kCraneMachines;
        case Mode::Forklift: return kForkliftMachines;
        case Mode::Tractor: return kTractorMachines;
        case Mode::Dozer: return kDozerMachines;
    }
    // Reached only by a mode without a case above, which gets an empty list.
    return {};
}

// The mode must be one that machinesOf lists, because front() needs a non-empty span.
int stockMachine(Mode mode) { return machinesOf(mode).front(); }

const Machine* machineAt(int index) {
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    if (index < 0 || index >= static_cast<int>(kMachines.size())) return nullptr;
    return &kMachines[static_cast<std::size_t>(index)];
}

// Works from the stock numbers each time, so steps add up and do not compound: three engine steps
// give 1.3 times the torque, not 1.331. Passing in an already upgraded result would apply the
// steps twice. Counts outside 0 to 3 are clamped.
DriveNumbers upgraded(const DriveNumbers& stock, int engineSteps, int speedSteps, int brakeSteps) {
    const auto steps = [](int s) { return static_cast<float>(std::clamp(s, 0, kUpgradeSteps)); };
    DriveNumbers d = stock;
    d.maxAccel *= 1.0f + kEngineStep * steps(engineSteps);
    // Top speed varies with 1 / drag, so dividing raises it in proportion: three steps take 0.232
    // down to about 0.178.
    d.drag /= 1.0f + kSpeedStep * steps(speedSteps);
    d.maxBrake *= 1.0f + kBrakeStep * steps(brakeSteps);
    d.brakingOnTheGo *= 1.0f + kBrakeStep * steps(brakeSteps);
    return d;
}

float topSpeed(const Machine& m, const DriveNumbers& d) {
    assert(d.massKg > 0.0f && d.drag > 0.0f && "a machine needs a mass and a drag");
    // Torque over radius is force, and force over mass is acceleration. The 40 t crane carrier
    // gets 4 * 4200 / 0.55 / 9000, about 3.39 m/s². Less 0.147 for rolling resistance and divided
    // by drag 0.232, that is about 14 m/s.
    const float push = static_cast<float>(m.drivenWheels) * d.maxAccel / m.drivenWheelRadius / d.massKg;
    // A push too weak to beat rolling resistance gives 0 instead of a negative speed.
    return std::max(0.0f, push - kRollingResistance * kGravity) / d.drag;
}

std::span<const PartKind> partKindsOf(Mode mode) {
    switch (mode) {
        case Mode::Crane: return kCraneParts;
        case Mode::Forklift:
        case Mode::Dozer: return kCompactParts;
        case Mode::Tractor: return kTractorParts;
    }
    return {};
}

bool takesPart(Mode mode, PartKind kind) {
    const auto kinds = partKindsOf(mode);
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::span<const PartOption> partOptions(PartKind kind) {
    switch (kind) {
        case PartKind::Ring: return kRings;
        case PartKind::Exhaust: return kExhausts;
        case PartKind::Guard: return kGuards;
        case PartKind::Horn: return kHorns;
        case PartKind::Roof: return kRoofs;
    }
    return {};
}

std::string_view partKindName(PartKind kind) {
    switch (kind) {
        case PartKind::Ring: return "Rims";
        case PartKind::Exhaust: return "Exhaust";
        case PartKind::Guard: return "Guard";
        case PartKind::Horn: return "Horn";
        case PartKind::Roof: return "Roof bar";
    }
    return {};
}

}  // namespace sw::garage
