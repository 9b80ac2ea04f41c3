// GarageProgress: what the store says about the player's machines (owned, chosen, paint, upgrades,
// parts, plate) and the purchases that spend "Coins". Values that make no sense (a chosen machine
// of another mode or not owned, a part not owned, steps out of range) read as the stock choice, so
// a hand-edited or damaged store never puts a machine the player lacks into a level.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/garage/GarageCatalog.h"

namespace sw {
class ProgressStore;
}

namespace sw::garage {

enum class Purchase { Bought, AlreadyOwned, NotEnoughCoins, NotOffered };

// True when the player owns the machine (a mode's stock machine always).
[[nodiscard]] bool isOwned(const ProgressStore& store, int machine);
// The machine the mode's scene uses: the stored choice when it is an owned machine of that mode, else the stock one.
[[nodiscard]] int chosenMachine(const ProgressStore& store, Mode mode);
// Upgrade steps bought for a machine, 0..3.
[[nodiscard]] int upgradeSteps(const ProgressStore& store, Upgrade kind, int machine);
// The machine's drive numbers with its upgrades.
[[nodiscard]] DriveNumbers driveNumbers(const ProgressStore& store, int machine);
// The colour stored for a machine (which 0 = body, 1 = second), or none for its stock paint.
[[nodiscard]] std::optional<std::uint32_t> storedColour(const ProgressStore& store, int machine, int which);
// The colour a machine shows: stored or stock.
[[nodiscard]] std::uint32_t shownColour(const ProgressStore& store, int machine, int which);
// True when the part option is owned for the machine (option 0 always).
[[nodiscard]] bool isPartOwned(const ProgressStore& store, PartKind kind, int option, int machine);
// The part option fitted on a machine (0 unless an owned option is stored).
[[nodiscard]] int fittedPart(const ProgressStore& store, PartKind kind, int machine);

// Buys a machine for its price (it is not chosen by buying).
Purchase buyMachine(ProgressStore& store, int machine);
// Chooses an owned machine for its mode; false (nothing stored) when it is not owned.
bool chooseMachine(ProgressStore& store, int machine);
// Buys the next step of an upgrade.
Purchase buyUpgrade(ProgressStore& store, Upgrade kind, int machine);
// Buys a part option for an owned machine that takes the kind and fits it; an owned option is only fitted.
Purchase buyPart(ProgressStore& store, PartKind kind, int option, int machine);
// Stores a machine's colour (which 0 = body, 1 = second) as 0xRRGGBB.
void setColour(ProgressStore& store, int machine, int which, std::uint32_t rgb);

}  // namespace sw::garage
