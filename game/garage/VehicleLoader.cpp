/*
 * Applies the chosen machine to the vehicle once, in Awake: first the numbers (mass, drag,
 * torques, boom reach, load chart), then the looks. The numbers are skipped for a stock machine
 * without upgrades, so the prefab's own values stand. Without a known mode or a store nothing is
 * changed and machine stays -1.
 */
#include "game/garage/VehicleLoader.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "game/crane/CraneController.h"
#include "game/crane/LoadMomentLimiter.h"
#include "game/garage/GarageKeys.h"
#include "game/garage/GarageLooks.h"
#include "game/garage/GarageProgress.h"
#include "game/garage/PlateText.h"
#include "game/garage/StoredPictures.h"
#include "game/drive/CarControllerCrane.h"
#include "game/drive/CarControllerEX.h"

namespace sw {

namespace {

// A template because the two drive controllers share these field names but are handled here as
// separate types.
template <class Car>
void setTorques(Car& car, const garage::DriveNumbers& d) {
    car.maxAccel = d.maxAccel;
    car.maxBrake = d.maxBrake;
    car.braking_on_the_go = d.brakingOnTheGo;
}

bool upgradedAtAll(const ProgressStore& store, int index) {
    using garage::Upgrade;
    // A new kind of upgrade has to be listed here, or a stock machine with just that one bought
    // would keep the prefab's numbers.
    for (Upgrade u : {Upgrade::Engine, Upgrade::Speed, Upgrade::Brake})
        if (garage::upgradeSteps(store, u, index) > 0) return true;
    return false;
}

}  // namespace

void VehicleLoader::Awake() {
    const ModeKeys* keys = modeKeysForScene(mode);
    ProgressStore* store = world().service<ProgressStore>();
    if (!keys) {
        log().warning("VehicleLoader on '" + gameObject().path() + "': mode '" + mode + "' is not a mode's scene");
        return;
    }
    if (!store) return;
    machine = garage::chosenMachine(*store, keys->mode);
    // A stock machine still needs its numbers set once an upgrade is bought, hence the second
    // test.
    if (machine != garage::stockMachine(keys->mode) || upgradedAtAll(*store, machine)) applyNumbers(machine);
    if (ResourceLibrary* resources = world().service<ResourceLibrary>()) {
        // The plate shows the player's picture, else their plate text, else the stock plate.
        Sprite* plate = garage::platePicture(*store, *resources, &log(), machine);
        if (!plate) plate = garage::plateTextSprite(*resources, store->getString(garage::plateTextKey(machine)));
        garage::applyStoredLooks(gameObject(), *resources, *store, machine, plate);
    }
}

// Mass, drag and torques are set outright, but boom reach and load chart are multiplied in place,
// so a second call on the same vehicle would scale them twice.
void VehicleLoader::applyNumbers(int index) {
    const garage::Machine* m = garage::machineAt(index);
    ProgressStore* store = world().service<ProgressStore>();
    if (!m || !store) return;
    const garage::DriveNumbers d = garage::driveNumbers(*store, index);
    Object& root = gameObject();
    if (auto* body = root.getComponent<Rigidbody>()) {
        body->setMass(d.massKg);
        body->setDrag(d.drag);
    }
    // Each part is looked up on its own and skipped when missing, so one method serves vehicles
    // with different controllers.
    if (auto* crane = root.getComponentInChildren<CarControllerCrane>(true)) setTorques(*crane, d);
    if (auto* ex = root.getComponentInChildren<CarControllerEX>(true)) setTorques(*ex, d);
    if (auto* boom = root.getComponentInChildren<CraneController>(true); boom && m->boomReachScale != 1.0f)
        for (Vec3* reach : {&boom->backArrow_0, &boom->backArrow_1, &boom->backArrow_2, &boom->backArrow_3})
            reach->z *= m->boomReachScale;
    // The load chart grows with the carrier's rated capacity (the stock chart is its own machine's).
    const garage::Machine& stock = *garage::machineAt(garage::stockMachine(m->mode));
    if (auto* limiter = root.getComponentInChildren<LoadMomentLimiter>(true);
        limiter && m->liftCapacityT != stock.liftCapacityT && stock.liftCapacityT > 0.0f) {
        // With a stock capacity of 25 t and a chosen one of 50 t the scale is 2, and a chart entry
        // of 6000 kg becomes 12000 kg. The test above keeps the stock capacity from being a zero
        // divisor.
        const float scale = m->liftCapacityT / stock.liftCapacityT;
        for (std::vector<float>* chart : {&limiter->chartOutriggers, &limiter->chartTyres})
            for (float& kg : *chart) kg *= scale;
    }
}

void VehicleLoader::reflect(TypeBuilder<VehicleLoader>& t) {
    t.field("mode", &VehicleLoader::mode).privateField("machine", &VehicleLoader::machine);
}

}  // namespace sw
