// GarageKeys: the progress-store keys of the garage, the shop and the first run. A key that needs
// a machine or part index carries it in decimal as the level records do ("Truck1", "Engine7").
// Machine indices are global (GarageCatalog's kMachines); parts carry the option index and then
// the machine index as one digit ("Ring21": rim option 2 owned on machine 1).
#pragma once

#include <string>
#include <string_view>

#include "game/garage/GarageCatalog.h"

namespace sw::garage {

inline constexpr std::string_view kFirstRunKey = "FirstRun";  // int: 3 once the first run initialised the store
inline constexpr int kFirstRunDone = 3;
// Keys of the family's other modes (cars, buses, the sea map) that a first run sets, kept so that
// stores shared with those builds keep their meaning.
inline constexpr std::string_view kCarLevelNumKey = "CarLevelNum";
inline constexpr std::string_view kBusLevelNumKey = "BusLevelNum";
inline constexpr std::string_view kSeaKey = "Sea";
inline constexpr std::string_view kCar0Key = "Car0";
inline constexpr std::string_view kBus0Key = "Bus0";
inline constexpr std::string_view kAvatarKey = "AvatarID";  // int: version of the stored avatar picture, 0 = none
// Machines have one digit in the part keys.
inline constexpr int kMaxMachinesWithParts = 10;

// "Truck" + machine: 1 when the machine is owned.
[[nodiscard]] std::string ownedKey(int machine);
// "TruckID" + the mode's record suffix ("TruckIDvinc", ..., "TruckID" for the dozer): the chosen machine.
[[nodiscard]] std::string chosenKey(Mode mode);
// "TruckColor" + (2 * machine + which): which 0 = body, 1 = second colour, as 0xRRGGBB; absent = stock paint.
[[nodiscard]] std::string colourKey(int machine, int which);
// "Engine" / "Speed" / "Brake" + machine: upgrade steps bought, 0..3.
[[nodiscard]] std::string upgradeKey(Upgrade kind, int machine);
// "Ring" / "Exhaust" / "Guard" / "Horn" / "Roof" + option + machine digit: 1 when owned.
[[nodiscard]] std::string partOwnedKey(PartKind kind, int option, int machine);
// "RingID" / "ExhaustID" / ... + machine digit: the option fitted.
[[nodiscard]] std::string partFittedKey(PartKind kind, int machine);
// "TruckPlate" + machine: the number plate's text.
[[nodiscard]] std::string plateTextKey(int machine);
// "TruckPlatePicture" + machine: version of the stored plate picture, 0 = none.
[[nodiscard]] std::string platePictureKey(int machine);
// The part family's prefix ("Ring", "Exhaust", "Guard", "Horn", "Roof").
[[nodiscard]] std::string_view partPrefix(PartKind kind);

}  // namespace sw::garage
