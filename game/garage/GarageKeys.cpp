/*
 * Builds the strings under which garage progress is stored, by joining a fixed prefix to machine,
 * option or colour numbers. Saved progress is found again only through identical strings, so
 * changing a prefix or the order of the numbers orphans existing entries.
 */
#include "game/garage/GarageKeys.h"

#include <cassert>

namespace sw::garage {

namespace {

std::string withIndex(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

// One digit keeps the option and machine apart: with two, option 1 on machine 12 and option 11 on
// machine 2 would both end in "112".
std::string withMachineDigit(std::string key, int machine) {
    assert(machine >= 0 && machine < kMaxMachinesWithParts && "part keys carry the machine as one digit");
    key += static_cast<char>('0' + machine);
    return key;
}

}  // namespace

std::string ownedKey(int machine) { return withIndex("Truck", machine); }

std::string chosenKey(Mode mode) { return "TruckID" + std::string(modeKeys(mode).recordSuffix); }

// Each machine takes two neighbouring numbers, so machine 3 uses TruckColor6 and TruckColor7. A
// which above 1 would land on the next machine's colours.
std::string colourKey(int machine, int which) { return withIndex("TruckColor", 2 * machine + which); }

std::string upgradeKey(Upgrade kind, int machine) {
    switch (kind) {
        case Upgrade::Engine: return withIndex("Engine", machine);
        case Upgrade::Speed: return withIndex("Speed", machine);
        case Upgrade::Brake: return withIndex("Brake", machine);
    }
    return {};
}

std::string_view partPrefix(PartKind kind) {
    switch (kind) {
        case PartKind::Ring: return "Ring";
        case PartKind::Exhaust: return "Exhaust";
        case PartKind::Guard: return "Guard";
        case PartKind::Horn: return "Horn";
        case PartKind::Roof: return "Roof";
    }
    return {};
}

std::string partOwnedKey(PartKind kind, int option, int machine) {
    return withMachineDigit(withIndex(partPrefix(kind), option), machine);
}

// The "ID" between prefix and digit keeps this key distinct from the owned keys, where digits
// follow the prefix directly.
std::string partFittedKey(PartKind kind, int machine) {
    return withMachineDigit(std::string(partPrefix(kind)) + "ID", machine);
}

std::string plateTextKey(int machine) { return withIndex("TruckPlate", machine); }

std::string platePictureKey(int machine) { return withIndex("TruckPlatePicture", machine); }

}  // namespace sw::garage
