/*
 * Answers what the player owns, has chosen and has fitted, and carries out purchases, keeping
 * everything in the ProgressStore the caller passes in. Readers check a stored number against the
 * machine and part catalogue before trusting it, and fall back to the stock choice. Purchases run
 * those same checks first, then take the coins, then record the item, so a refused purchase leaves
 * the store as it was.
 */
#include "game/garage/GarageProgress.h"

#include <algorithm>

#include "engine/store/ProgressStore.h"
#include "game/garage/GarageKeys.h"

namespace sw::garage {

namespace {

// Takes the price from the balance or leaves the store alone. A price equal to the balance passes
// and leaves 0. Nothing here gives coins back, so callers finish their other checks before calling
// it.
bool spend(ProgressStore& store, int price) {
    const std::int32_t coins = store.getInt(kCoinsKey);
    if (price > coins) return false;
    store.setInt(kCoinsKey, coins - price);
    return true;
}

bool machineTakes(int machine, PartKind kind) {
    const Machine* m = machineAt(machine);
    return m && takesPart(m->mode, kind) && machine < kMaxMachinesWithParts;
}

// Keeps the three colour bytes: 0xFFC8281E becomes 0xC8281E, which also fits a signed 32-bit
// integer as a positive number.
constexpr std::uint32_t kRgbMask = 0xFFFFFF;

}  // namespace

bool isOwned(const ProgressStore& store, int machine) {
    const Machine* m = machineAt(machine);
    if (!m) return false;
    // A stock machine counts as owned even without its key; for the others only the exact value 1
    // does.
    return machine == stockMachine(m->mode) || store.getInt(ownedKey(machine)) == 1;
}

int chosenMachine(const ProgressStore& store, Mode mode) {
    const int stored = store.getInt(chosenKey(mode));
    const Machine* m = machineAt(stored);
    if (m && m->mode == mode && isOwned(store, stored)) return stored;
    return stockMachine(mode);
}

int upgradeSteps(const ProgressStore& store, Upgrade kind, int machine) {
    // A stored 9 reads as kUpgradeSteps and a stored -2 as 0, so buyUpgrade cannot index its price
    // table below the start.
    return std::clamp(store.getInt(upgradeKey(kind, machine)), 0, kUpgradeSteps);
}

DriveNumbers driveNumbers(const ProgressStore& store, int machine) {
    const Machine* m = machineAt(machine);
    if (!m) return {};
    return upgraded(m->drive, upgradeSteps(store, Upgrade::Engine, machine), upgradeSteps(store, Upgrade::Speed, machine),
                    upgradeSteps(store, Upgrade::Brake, machine));
}

std::optional<std::uint32_t> storedColour(const ProgressStore& store, int machine, int which) {
    const std::string key = colourKey(machine, which);
    // Presence is tested by key because 0 is a real colour, black, and cannot stand for "none".
    if (!store.hasKey(key)) return std::nullopt;
    return static_cast<std::uint32_t>(store.getInt(key)) & kRgbMask;
}

std::uint32_t shownColour(const ProgressStore& store, int machine, int which) {
    if (auto c = storedColour(store, machine, which)) return *c;
    const Machine* m = machineAt(machine);
    if (!m) return 0;
    return which == 0 ? m->bodyColour : m->secondColour;
}

bool isPartOwned(const ProgressStore& store, PartKind kind, int option, int machine) {
    // Comes before the other checks, so the stock option is owned even for a kind the machine does
    // not take.
    if (option == 0) return true;
    if (!machineTakes(machine, kind) || option < 0 || option >= static_cast<int>(partOptions(kind).size())) return false;
    return store.getInt(partOwnedKey(kind, option, machine)) == 1;
}

int fittedPart(const ProgressStore& store, PartKind kind, int machine) {
    if (!machineTakes(machine, kind)) return 0;
    const int option = store.getInt(partFittedKey(kind, machine));
    return isPartOwned(store, kind, option, machine) ? option : 0;
}

Purchase buyMachine(ProgressStore& store, int machine) {
    const Machine* m = machineAt(machine);
    if (!m) return Purchase::NotOffered;
    if (isOwned(store, machine)) return Purchase::AlreadyOwned;
    if (!spend(store, m->price)) return Purchase::NotEnoughCoins;
    store.setInt(ownedKey(machine), 1);
    return Purchase::Bought;
}

bool chooseMachine(ProgressStore& store, int machine) {
    const Machine* m = machineAt(machine);
    if (!m || !isOwned(store, machine)) return false;
    store.setInt(chosenKey(m->mode), machine);
    return true;
}

Purchase buyUpgrade(ProgressStore& store, Upgrade kind, int machine) {
    if (!isOwned(store, machine)) return Purchase::NotOffered;
    const int steps = upgradeSteps(store, kind, machine);
    if (steps >= kUpgradeSteps) return Purchase::AlreadyOwned;
    // The steps already bought index the price: with 1 step bought, entry 1 is charged and 2 is
    // stored. The check above keeps the index below kUpgradeSteps.
    if (!spend(store, kUpgradePrices[static_cast<std::size_t>(steps)])) return Purchase::NotEnoughCoins;
    store.setInt(upgradeKey(kind, machine), steps + 1);
    return Purchase::Bought;
}

Purchase buyPart(ProgressStore& store, PartKind kind, int option, int machine) {
    const auto options = partOptions(kind);
    if (!machineTakes(machine, kind) || !isOwned(store, machine) || option < 0 || option >= static_cast<int>(options.size()))
        return Purchase::NotOffered;
    Purchase result = Purchase::AlreadyOwned;
    // An owned option skips payment but is still fitted below, so AlreadyOwned can come with a
    // changed fitting. Option 0 takes this path, which makes going back to stock free.
    if (!isPartOwned(store, kind, option, machine)) {
        if (!spend(store, options[static_cast<std::size_t>(option)].price)) return Purchase::NotEnoughCoins;
        store.setInt(partOwnedKey(kind, option, machine), 1);
        result = Purchase::Bought;
    }
    store.setInt(partFittedKey(kind, machine), option);
    return result;
}

void setColour(ProgressStore& store, int machine, int which, std::uint32_t rgb) {
    store.setInt(colourKey(machine, which), static_cast<std::int32_t>(rgb & kRgbMask));
}

}  // namespace sw::garage
