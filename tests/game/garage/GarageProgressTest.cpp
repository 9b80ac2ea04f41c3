// The garage's store keys, purchases and the first run, on a store in memory.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"
#include "game/garage/GarageKeys.h"
#include "game/garage/GarageProgress.h"
#include "game/garage/MainUtility.h"

namespace sw::test {
namespace {

using namespace garage;

// The store is given a log and no file. The log is declared first because members are built in
// that order and the store's initialiser uses it.
struct GarageStore : ::testing::Test {
    Log log;
    ProgressStore store{log};
    GarageStore() { log.setEcho(false); }
};

TEST(GarageKeys, IndicesAreDecimalAndMachinesOneDigitInPartKeys) {
    // Paint keys number two slots a machine, 2 * machine + slot, so machine 1's second slot is
    // TruckColor3. Part keys join kind, option and machine with no separator: Ring21 is option 2
    // on machine 1. They stay distinct only while the machine has one digit, since option 1 on a
    // machine 23 would also read as Exhaust123.
    const std::pair<std::string, std::string> cases[] = {
        {ownedKey(1), "Truck1"},
        {ownedKey(10), "Truck10"},
        {chosenKey(Mode::Crane), "TruckIDvinc"},
        {chosenKey(Mode::Tractor), "TruckIDTraktor"},
        {chosenKey(Mode::Dozer), "TruckID"},
        {colourKey(0, 0), "TruckColor0"},
        {colourKey(0, 1), "TruckColor1"},
        {colourKey(1, 1), "TruckColor3"},
        {upgradeKey(Upgrade::Engine, 7), "Engine7"},
        {upgradeKey(Upgrade::Speed, 0), "Speed0"},
        {upgradeKey(Upgrade::Brake, 12), "Brake12"},
        {partOwnedKey(PartKind::Ring, 2, 1), "Ring21"},
        {partOwnedKey(PartKind::Roof, 0, 9), "Roof09"},
        {partOwnedKey(PartKind::Exhaust, 12, 3), "Exhaust123"},
        {partFittedKey(PartKind::Horn, 0), "HornID0"},
        {plateTextKey(10), "TruckPlate10"},
        {platePictureKey(1), "TruckPlatePicture1"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST_F(GarageStore, FirstRunInitialisesAFreshStoreOnce) {
    // The result tells whether this call set the store up: true here, false for the second call
    // below.
    ASSERT_TRUE(MainUtility::initialise(store));
    EXPECT_EQ(store.getInt("FirstRun"), 3);
    EXPECT_EQ(store.getInt("Coins"), kStartingCoins);
    EXPECT_EQ(store.getInt("LevelXP"), 1);
    EXPECT_EQ(store.getInt("TruckLevelNum"), 1);
    // The machine keys among these are 0, 2, 4 and 6, the stock machine of each mode.
    for (const char* key : {"CarLevelNum", "BusLevelNum", "Sea", "Car0", "Bus0", "Truck0", "Truck2", "Truck4", "Truck6"})
        EXPECT_EQ(store.getInt(key), 1) << key;
    EXPECT_FALSE(store.hasKey("Truck1")) << "only the stock machines are owned";
    EXPECT_EQ(store.getInt("TruckColor0"), 0xF0B414);
    EXPECT_EQ(store.getInt("TruckColor1"), 0xECECE8);
    // The 0 after the kind is the option, the last digit the machine: the stock option of every
    // kind is marked as owned for each one-digit machine index.
    for (const char* prefix : {"Ring0", "Exhaust0", "Guard0", "Horn0", "Roof0"})
        for (char digit = '0'; digit <= '9'; ++digit)
            EXPECT_EQ(store.getInt(std::string(prefix) + digit), 1) << prefix << digit;

    // Spent and earned since: a second start changes nothing.
    store.setInt("Coins", 20);
    store.setInt("TruckLevelNum", 7);
    store.setInt("TruckColor0", 0x1E50B4);
    EXPECT_FALSE(MainUtility::initialise(store));
    EXPECT_EQ(store.getInt("Coins"), 20);
    EXPECT_EQ(store.getInt("TruckLevelNum"), 7);
    EXPECT_EQ(store.getInt("TruckColor0"), 0x1E50B4);
}

// What marks a store as set up is FirstRun, not the presence of other keys, so initialise does run
// here and has to work around the values it finds.
TEST_F(GarageStore, AStoreWithProgressButNoFirstRunKeepsItsProgress) {
    // A store written before the garage existed: its counts, coins and experience stay.
    store.setInt("TruckLevelNum", 30);
    store.setInt("Coins", 700);
    store.setInt("LevelXP", 90);
    store.setInt("TruckColor1", 0x282828);
    ASSERT_TRUE(MainUtility::initialise(store));
    EXPECT_EQ(store.getInt("TruckLevelNum"), 30);
    // Coins are the one value here that changes: the starting amount is added to the 700, where
    // the others are left as found.
    EXPECT_EQ(store.getInt("Coins"), 700 + kStartingCoins);
    EXPECT_EQ(store.getInt("LevelXP"), 90);
    EXPECT_EQ(store.getInt("TruckColor1"), 0x282828);
    EXPECT_EQ(store.getInt("FirstRun"), 3);
}

TEST_F(GarageStore, MachinesAreBoughtOnceForTheirPriceAndChosenOnlyWhenOwned) {
    const int heavy = machinesOf(Mode::Crane)[1];
    const int price = machineAt(heavy)->price;
    // One coin short is the closest failing case. The refusal must take no coins and leave the
    // machine unowned, so choosing it fails too and the stock machine stays chosen.
    store.setInt("Coins", price - 1);
    EXPECT_EQ(buyMachine(store, heavy), Purchase::NotEnoughCoins);
    EXPECT_EQ(store.getInt("Coins"), price - 1);
    EXPECT_FALSE(chooseMachine(store, heavy));
    EXPECT_EQ(chosenMachine(store, Mode::Crane), stockMachine(Mode::Crane));

    // Five coins over the price make the exact deduction visible, and make a second charge visible
    // as well.
    store.setInt("Coins", price + 5);
    EXPECT_EQ(buyMachine(store, heavy), Purchase::Bought);
    EXPECT_EQ(store.getInt("Coins"), 5);
    EXPECT_EQ(buyMachine(store, heavy), Purchase::AlreadyOwned);
    EXPECT_EQ(store.getInt("Coins"), 5);
    // This store was never initialised and holds no Truck2 key, so a stock machine counts as owned
    // without any entry.
    EXPECT_EQ(buyMachine(store, stockMachine(Mode::Forklift)), Purchase::AlreadyOwned) << "stock machines are owned";
    EXPECT_TRUE(chooseMachine(store, heavy));
    EXPECT_EQ(store.getInt("TruckIDvinc"), heavy);
    EXPECT_EQ(chosenMachine(store, Mode::Crane), heavy);
    EXPECT_EQ(chosenMachine(store, Mode::Dozer), stockMachine(Mode::Dozer)) << "each mode keeps its own choice";
}

TEST_F(GarageStore, AStoredChoiceTheModeCannotUseReadsAsTheStockMachine) {
    const int heavyForklift = machinesOf(Mode::Forklift)[1];
    const std::pair<int, const char*> cases[] = {
        {heavyForklift, "owned, but a forklift"},
        {machinesOf(Mode::Crane)[1], "a crane carrier not owned"},
        {-1, "negative"},
        {999, "beyond the table"},
    };
    // With the forklift owned, only its mode can be the reason for refusing it as the crane
    // choice.
    store.setInt(ownedKey(heavyForklift), 1);
    for (const auto& [stored, why] : cases) {
        // The key is written directly, past the checks of chooseMachine, so it is the reading side
        // that has to reject a wrong mode, an unowned machine and an index outside the table.
        store.setInt("TruckIDvinc", stored);
        EXPECT_EQ(chosenMachine(store, Mode::Crane), stockMachine(Mode::Crane)) << why;
    }
}

TEST_F(GarageStore, UpgradesGoThreeStepsInOrderAtTheirPrices) {
    const int m = stockMachine(Mode::Tractor);
    // Engine steps cost 150, 300 and 450, together 900, so exactly 10 coins remain after the
    // third.
    store.setInt("Coins", 150 + 300 + 450 + 10);
    for (int step = 1; step <= 3; ++step) {
        EXPECT_EQ(buyUpgrade(store, Upgrade::Engine, m), Purchase::Bought);
        EXPECT_EQ(store.getInt(upgradeKey(Upgrade::Engine, m)), step);
    }
    EXPECT_EQ(store.getInt("Coins"), 10);
    // With all three steps taken the answer is AlreadyOwned even though 10 coins would not pay for
    // another, so the step limit comes before the price.
    EXPECT_EQ(buyUpgrade(store, Upgrade::Engine, m), Purchase::AlreadyOwned);
    EXPECT_EQ(buyUpgrade(store, Upgrade::Brake, m), Purchase::NotEnoughCoins);
    EXPECT_EQ(store.getInt(upgradeKey(Upgrade::Brake, m)), 0);
    EXPECT_EQ(buyUpgrade(store, Upgrade::Speed, machinesOf(Mode::Tractor)[1]), Purchase::NotOffered)
        << "a machine not owned takes no upgrade";
    EXPECT_EQ(store.getInt("Coins"), 10);
}

TEST(GarageNumbers, UpgradeStepsChangeTheDriveNumbersByTheirStatedAmounts) {
    const DriveNumbers stock{1000.0f, 0.2f, 100.0f, 400.0f, 300.0f};
    // Arguments are the engine, speed and brake steps. Each engine step adds 10% to maxAccel, so
    // two make 100 into 120. A speed step adds 0.1 to a divisor of the drag, giving 0.2 / 1.1.
    // Each brake step adds 15% to both brake figures, so three make 400 into 580 and 300 into 435.
    // Mass is left alone.
    const DriveNumbers d = upgraded(stock, 2, 1, 3);
    EXPECT_FLOAT_EQ(d.maxAccel, 120.0f);
    EXPECT_FLOAT_EQ(d.drag, 0.2f / 1.1f);
    EXPECT_FLOAT_EQ(d.maxBrake, 400.0f * 1.45f);
    EXPECT_FLOAT_EQ(d.brakingOnTheGo, 300.0f * 1.45f);
    EXPECT_FLOAT_EQ(d.massKg, 1000.0f);
    // Steps are limited at both ends: 7 counts as 3, giving 130, and -2 counts as 0, leaving the
    // drag at 0.2.
    const DriveNumbers clamped = upgraded(stock, 7, -2, 0);
    EXPECT_FLOAT_EQ(clamped.maxAccel, 130.0f) << "a stored step beyond 3 counts as 3";
    EXPECT_FLOAT_EQ(clamped.drag, 0.2f);
    // The top speed figure follows the upgrades: less drag, faster.
    const Machine& crane = kMachines[0];
    // Three speed steps divide the drag by 1.3, which should raise the top speed by about the same
    // factor; 1.29 leaves room for rounding.
    EXPECT_GT(topSpeed(crane, upgraded(crane.drive, 0, 3, 0)), topSpeed(crane, crane.drive) * 1.29f);
}

TEST_F(GarageStore, PartsFitOnlyOwnedMachinesOfKindsTheyTakeAndAreBoughtOnce) {
    const int crane = stockMachine(Mode::Crane);
    store.setInt("Coins", 130);
    EXPECT_EQ(buyPart(store, PartKind::Ring, 1, crane), Purchase::Bought);  // chrome rims, 120
    EXPECT_EQ(store.getInt("Coins"), 10);
    // Buying a part also fits it.
    EXPECT_EQ(fittedPart(store, PartKind::Ring, crane), 1);
    // AlreadyOwned is not a refusal here: the call still fits the part, which is how the player
    // goes back to stock rims or to ones bought earlier.
    EXPECT_EQ(buyPart(store, PartKind::Ring, 0, crane), Purchase::AlreadyOwned) << "the stock rims are owned";
    EXPECT_EQ(fittedPart(store, PartKind::Ring, crane), 0);
    EXPECT_EQ(buyPart(store, PartKind::Ring, 1, crane), Purchase::AlreadyOwned);
    EXPECT_EQ(store.getInt("Coins"), 10) << "refitting an owned part costs nothing";
    EXPECT_EQ(buyPart(store, PartKind::Horn, 1, crane), Purchase::NotEnoughCoins);
    EXPECT_EQ(buyPart(store, PartKind::Ring, 9, crane), Purchase::NotOffered);
    // The other modes take their subset, with the same keys; a kind the mode lacks is never sold or fitted.
    store.setInt("Coins", 1000);
    const int forklift = stockMachine(Mode::Forklift);
    const int tractor = stockMachine(Mode::Tractor);
    EXPECT_EQ(buyPart(store, PartKind::Roof, 1, forklift), Purchase::Bought);
    // Option 1 on machine 2, the stock forklift; RoofID2 holds which option is fitted.
    EXPECT_EQ(store.getInt("Roof12"), 1);
    EXPECT_EQ(store.getInt("RoofID2"), 1);
    EXPECT_EQ(buyPart(store, PartKind::Guard, 1, tractor), Purchase::Bought);
    EXPECT_EQ(store.getInt("GuardID4"), 1);
    const int coins = store.getInt("Coins");
    for (const auto& [kind, machine] : {std::pair{PartKind::Guard, forklift}, {PartKind::Horn, forklift},
                                        {PartKind::Horn, tractor}, {PartKind::Guard, stockMachine(Mode::Dozer)}}) {
        EXPECT_EQ(buyPart(store, kind, 1, machine), Purchase::NotOffered) << partKindName(kind) << " on " << machine;
        // Ownership and fitting are forced into the store by hand, and the part must still read as
        // 0: fittedPart checks what the machine can take and does not rely on buyPart having
        // refused the sale.
        store.setInt(partOwnedKey(kind, 1, machine), 1);
        store.setInt(partFittedKey(kind, machine), 1);
        EXPECT_EQ(fittedPart(store, kind, machine), 0) << "a stored " << partKindName(kind) << " the machine cannot take";
    }
    EXPECT_EQ(store.getInt("Coins"), coins);
    EXPECT_EQ(buyPart(store, PartKind::Ring, 1, machinesOf(Mode::Dozer)[1]), Purchase::NotOffered)
        << "parts only for a machine the player owns";
    // A fitted option the store does not say is owned reads as the stock part.
    store.setInt(partFittedKey(PartKind::Roof, crane), 2);
    // Option 2 would need Roof20 to be set, and it never was.
    EXPECT_EQ(fittedPart(store, PartKind::Roof, crane), 0);
}

TEST_F(GarageStore, PaintIsStoredAsRgbAndAbsentPaintIsTheStockColour) {
    const int heavy = machinesOf(Mode::Crane)[1];
    // An unpainted slot gives no value, not black, so that shownColour can tell it apart and fall
    // back to the catalogue's colour.
    EXPECT_FALSE(storedColour(store, heavy, 0).has_value());
    EXPECT_EQ(shownColour(store, heavy, 0), machineAt(heavy)->bodyColour);
    setColour(store, heavy, 0, 0x1E50B4);
    setColour(store, heavy, 1, 0xFF282828);
    // The heavy crane is machine 1, so its first paint slot is key 2.
    EXPECT_EQ(store.getInt("TruckColor2"), 0x1E50B4);
    EXPECT_EQ(shownColour(store, heavy, 1), 0x282828u) << "only the colour's 24 bits are kept";
}

}  // namespace
}  // namespace sw::test

#include "game/garage/VehicleSelect.h"

namespace sw::test {
namespace {

TEST(GaragePicker, HueAndShadeGiveTheColour) {
    // Hue is in degrees and wraps, so -120 equals 240 and 360 equals 0. Shade runs from black at 0
    // through the pure colour at 0.5 to white at 1, whatever the hue. In between it blends: red at
    // 0.25 is halved to 0x80, and at 0.75 its green and blue are halfway up, at 0x80.
    const std::tuple<float, float, std::uint32_t> cases[] = {
        {0.0f, 0.5f, 0xFF0000u},   {120.0f, 0.5f, 0x00FF00u}, {240.0f, 0.5f, 0x0000FFu},
        {60.0f, 0.5f, 0xFFFF00u},  {300.0f, 0.5f, 0xFF00FFu}, {-120.0f, 0.5f, 0x0000FFu},
        {360.0f, 0.5f, 0xFF0000u}, {200.0f, 0.0f, 0x000000u}, {200.0f, 1.0f, 0xFFFFFFu},
        {0.0f, 0.25f, 0x800000u},  {0.0f, 0.75f, 0xFF8080u},
    };
    for (const auto& [hue, shade, rgb] : cases)
        EXPECT_EQ(VehicleSelect::pickedColour(hue, shade), rgb) << "hue " << hue << " shade " << shade;
}

}  // namespace
}  // namespace sw::test
