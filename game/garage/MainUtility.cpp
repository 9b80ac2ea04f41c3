/*
 * Gives a new store its starting values when the component awakes. The first-run key is tested
 * before anything is written and set after everything else, and it is what keeps the starting
 * coins from being added again on a later start.
 */
#include "game/garage/MainUtility.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "game/garage/GarageKeys.h"

namespace sw {

namespace {

void setIfAbsent(ProgressStore& store, std::string_view key, std::int32_t value) {
    if (!store.hasKey(key)) store.setInt(key, value);
}

// Raises a stored value that is lower, such as 0, where setIfAbsent would keep it; a higher one
// stays.
void atLeast(ProgressStore& store, std::string_view key, std::int32_t value) {
    store.setInt(key, std::max(store.getInt(key), value));
}

}  // namespace

bool MainUtility::initialise(ProgressStore& store) {
    using namespace garage;
    if (store.hasKey(kFirstRunKey)) return false;
    store.setInt(kCoinsKey, store.getInt(kCoinsKey) + kStartingCoins);
    atLeast(store, kLevelXPKey, 1);
    atLeast(store, modeKeys(Mode::Dozer).levelNumKey, 1);
    for (std::string_view key : {kCarLevelNumKey, kBusLevelNumKey, kSeaKey, kCar0Key, kBus0Key})
        setIfAbsent(store, key, 1);
    for (const ModeKeys& k : kModeKeys) setIfAbsent(store, ownedKey(stockMachine(k.mode)), 1);
    const Machine& first = kMachines.front();
    // With these keys present, storedColour returns a value for machine 0 instead of none.
    setIfAbsent(store, colourKey(0, 0), static_cast<std::int32_t>(first.bodyColour));
    setIfAbsent(store, colourKey(0, 1), static_cast<std::int32_t>(first.secondColour));
    for (PartKind kind : kPartKinds)
        for (int machine = 0; machine < kMaxMachinesWithParts; ++machine)
            setIfAbsent(store, partOwnedKey(kind, 0, machine), 1);
    store.setInt(kFirstRunKey, kFirstRunDone);
    return true;
}

void MainUtility::Awake() {
    // Without a ProgressStore service in the world, nothing is initialised.
    if (ProgressStore* store = world().service<ProgressStore>()) initialise(*store);
}

void MainUtility::reflect(TypeBuilder<MainUtility>& /*t*/) {}

}  // namespace sw
