// The vehicle prefabs loaded through the scene loader: the truck with its semi-trailer, the crane
// carrier on its wheels with the power switch and cameras, and the forklift and loader-backhoe on
// theirs. A crane site scene wires the two crane-scene vehicles together as a level does, and both
// start, drive, couple and stop through the power switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

#include "app/EngineTypes.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/DefaultResources.h"
#include "game/crane/ONOFFTruckCrane.h"
#include "game/crane/Trailer.h"
#include "game/drive/CarControllerCrane.h"
#include "game/drive/CarControllerEX.h"
#include "game/drive/CarControllerTruck.h"
#include "game/forklift/Moveliftcar.h"
#include "tests/game/drive/VehicleRig.h"
#include "tests/support/AllocationCounter.h"

namespace sw::test {
namespace {

// The crane site fixture: the wiring a crane level gives the two vehicles, one key map and one power switch for both.
std::string craneSite() {
    std::ifstream in(std::string(SITEWORK_TEST_DIR) + "/game/drive/fixtures/crane_site.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct PrefabWorld {
    Log log;
    World world{log};
    TypeRegistry types;
    ResourceLibrary resources;
    SceneLoader loader{types, std::string(SITEWORK_CONTENT_DIR) + "/prefabs"};
    Scene* scene = nullptr;

    explicit PrefabWorld(const std::string& text) {
        log.setEcho(false);
        registerEngineTypes(types);
        registerGameTypes(types);
        addDefaultResources(resources);
        loader.setResources(&resources);
        loader.setLog(&log);
        LoadError error;
        auto plan = loader.planText(text, "site.json", error);
        EXPECT_TRUE(plan) << error.text();
        if (!plan) return;
        SceneBuilder builder(loader, std::move(plan), std::make_unique<Scene>(world, "vinc"));
        const bool built = builder.buildObjects(1000000) && builder.resolve();
        EXPECT_TRUE(built) << builder.error().text();
        if (built) scene = &activateScene(world, builder.takeScene());
    }
    template <class T>
    T& get(std::string_view path) {
        Object* o = world.find(path);
        if (!o) throw std::runtime_error("no object " + std::string(path));
        T* c = o->getComponent<T>();
        if (!c) throw std::runtime_error("no component on " + std::string(path));
        return *c;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(0.02f);
    }
    void hold(KeyCode k, int n) {
        world.input().keyEvent(k, true);
        frames(n);
        world.input().keyEvent(k, false);
        frames(1);
    }
};

std::string alone(const std::string& prefab, const char* y = "0") {
    return R"({"objects": [{"name": "Ground", "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
       {"prefab": ")" + prefab + R"(", "name": "Vehicle", "transform": {"position": [0, )" + y + R"(, 0]}}]})";
}

TEST(VehiclePrefabs, EachLoadsOnItsOwn) {
    for (const char* name : {"truck_semitrailer", "crane_carrier_drive", "forklift", "loader_backhoe"}) {
        PrefabWorld w(alone(name));
        EXPECT_NE(w.scene, nullptr) << name;
        if (w.scene) w.frames(5);
    }
}

// Both vehicles start and stop through the one power switch, and each drives only while its engine runs.
TEST(VehiclePrefabs, CraneSiteStartsDrivesAndStopsBothVehicles) {
    PrefabWorld w(craneSite());
    ASSERT_NE(w.scene, nullptr);
    ONOFFTruckCrane& power = w.get<ONOFFTruckCrane>("Crane/Power");
    Transform& carrier = w.world.find("Crane")->transform();
    Transform& truck = w.world.find("Truck/Truck")->transform();
    w.frames(100);  // settle on the springs
    const Vec3 carrierRest = carrier.position();
    const Vec3 truckRest = truck.position();
    w.hold(KeyCode::W, 100);
    EXPECT_LT(distance(carrier.position(), carrierRest), 0.1f) << "no engine runs";

    power.StartCrane();
    EXPECT_TRUE(w.get<CarControllerCrane>("Crane/Carrier").enabled());
    w.hold(KeyCode::W, 150);
    EXPECT_GT(carrier.position().z - carrierRest.z, 3.0f) << "the carrier drives forward";
    EXPECT_LT(distance(truck.position(), truckRest), 0.1f);
    w.frames(200);
    const Vec3 carrierParked = carrier.position();
    power.vincaktif();
    w.hold(KeyCode::W, 100);
    EXPECT_LT(distance(carrier.position(), carrierParked), 0.3f) << "in crane mode the carrier does not drive";
    power.vinckapali();
    power.StartCrane();

    power.StartTruck();
    EXPECT_TRUE(w.get<CarControllerTruck>("Truck/Truck").enabled());
    w.frames(30);
    EXPECT_TRUE(w.get<AudioSource>("Truck/Truck/EngineSound").isPlaying());
    w.hold(KeyCode::W, 150);
    EXPECT_GT(truck.position().z - truckRest.z, 3.0f) << "the truck drives forward";
    power.StartTruck();
    EXPECT_FALSE(w.get<CarControllerTruck>("Truck/Truck").enabled());
}

// Reversed onto the trailer's king pin, the truck couples on the key and pulls the trailer along;
// the trailer stands on its legs until then.
TEST(VehiclePrefabs, TruckCouplesAndPullsTheSemiTrailer) {
    PrefabWorld w(craneSite());
    ASSERT_NE(w.scene, nullptr);
    ONOFFTruckCrane& power = w.get<ONOFFTruckCrane>("Crane/Power");
    Trailer& trailer = w.get<Trailer>("Truck/SemiTrailer");
    Transform& trailerBody = trailer.transform();
    w.frames(100);
    EXPECT_NEAR(trailerBody.up().y, 1.0f, 0.01f) << "the stand holds the uncoupled trailer level";
    // Bring the king pin under the hitch, as reversing would.
    const Vec3 gap = w.world.find("Truck/Truck/Hitch")->transform().position() -
                     w.world.find("Truck/SemiTrailer/KingPin")->transform().position();
    trailerBody.setPosition(trailerBody.position() + Vec3{gap.x, 0.0f, gap.z});
    w.world.find("Truck/Truck")->transform().setPosition(w.world.find("Truck/Truck")->transform().position() +
                                                         Vec3{0.0f, -gap.y, 0.0f});
    w.frames(2);
    ASSERT_LT(distance(w.world.find("Truck/Truck/Hitch")->transform().position(),
                       w.world.find("Truck/SemiTrailer/KingPin")->transform().position()), 0.1f);
    power.StartTruck();
    w.hold(KeyCode::Alpha1, 1);
    EXPECT_FALSE(trailer.key_joinTrailer_Bool);
    EXPECT_EQ(w.get<ConfigurableJoint>("Truck/SemiTrailer").connectedBody(),
              w.world.find("Truck/Truck")->getComponent<Rigidbody>());
    const Vec3 before = trailerBody.position();
    w.hold(KeyCode::W, 150);
    EXPECT_GT(trailerBody.position().z - before.z, 2.0f) << "the coupled trailer follows the truck";
}

// At full throttle, switching the engine off (truck) or crane mode on (carrier) takes the drive off
// the wheels and brakes them: the vehicle slows and stops although the throttle stays held.
TEST(VehiclePrefabs, SwitchedOffOrBlockedWhileDrivingStops) {
    struct Case {
        const char* name;
        const char* vehicle;
        void (*start)(ONOFFTruckCrane&);
        void (*stop)(ONOFFTruckCrane&);
    };
    const Case cases[] = {
        {"truck engine off", "Truck/Truck", [](ONOFFTruckCrane& p) { p.StartTruck(); }, [](ONOFFTruckCrane& p) { p.StartTruck(); }},
        {"carrier crane mode on", "Crane", [](ONOFFTruckCrane& p) { p.StartCrane(); }, [](ONOFFTruckCrane& p) { p.vincaktif(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefabWorld w(craneSite());
        ASSERT_NE(w.scene, nullptr);
        ONOFFTruckCrane& power = w.get<ONOFFTruckCrane>("Crane/Power");
        Rigidbody& body = *w.world.find(c.vehicle)->getComponent<Rigidbody>();
        w.frames(100);
        c.start(power);
        w.world.input().keyEvent(KeyCode::W, true);
        w.frames(200);
        const float driving = body.velocity().length();
        EXPECT_GT(driving, 3.0f) << "it drives first";
        c.stop(power);
        w.frames(100);
        EXPECT_LT(body.velocity().length(), driving) << "it slows";
        w.frames(400);
        EXPECT_LT(body.velocity().length(), 0.05f) << "it stops with the throttle still held";
        w.world.input().keyEvent(KeyCode::W, false);
    }
}

// Sets the parked semi-trailer's king pin over the truck's hitch, starts the truck and presses the
// coupling key; true when the trailer is coupled.
bool coupleTrailer(PrefabWorld& w, ONOFFTruckCrane& power) {
    Transform& trailer = w.world.find("Truck/SemiTrailer")->transform();
    Transform& truck = w.world.find("Truck/Truck")->transform();
    const Vec3 gap = w.world.find("Truck/Truck/Hitch")->transform().position() -
                     w.world.find("Truck/SemiTrailer/KingPin")->transform().position();
    trailer.setPosition(trailer.position() + Vec3{gap.x, 0.0f, gap.z});
    truck.setPosition(truck.position() + Vec3{0.0f, -gap.y, 0.0f});
    w.frames(2);
    power.StartTruck();
    w.hold(KeyCode::Alpha1, 1);
    return !w.get<Trailer>("Truck/SemiTrailer").key_joinTrailer_Bool;
}

// Uncoupled on its stand, and coupled to the parked truck with the engine off, the semi-trailer and
// the truck stay where they stopped for a minute.
TEST(VehiclePrefabs, ParkedTruckAndTrailerStandStill) {
    PrefabWorld w(craneSite());
    ASSERT_NE(w.scene, nullptr);
    ONOFFTruckCrane& power = w.get<ONOFFTruckCrane>("Crane/Power");
    Transform& trailer = w.world.find("Truck/SemiTrailer")->transform();
    Transform& truck = w.world.find("Truck/Truck")->transform();
    w.frames(100);
    Vec3 trailerRest = trailer.position();
    w.frames(3000);
    EXPECT_LT(distance(trailer.position(), trailerRest), 0.005f) << "uncoupled on its stand";

    ASSERT_TRUE(coupleTrailer(w, power)) << "coupled";
    power.StartTruck();
    ASSERT_FALSE(w.get<CarControllerTruck>("Truck/Truck").enabled());
    w.frames(150);
    trailerRest = trailer.position();
    const Vec3 truckRest = truck.position();
    w.frames(3000);
    EXPECT_LT(distance(trailer.position(), trailerRest), 0.005f) << "coupled to the parked truck";
    EXPECT_LT(distance(truck.position(), truckRest), 0.005f) << "the parked truck";
    EXPECT_TRUE(truck.gameObject().getComponent<Rigidbody>()->isSleeping()) << "a parked truck and its trailer sleep";
    EXPECT_TRUE(trailer.gameObject().getComponent<Rigidbody>()->isSleeping());
}

// The farm trailer, uncoupled on its stand, neither drifts nor turns on the spot in a minute.
TEST(VehiclePrefabs, UncoupledFarmTrailerStandsStill) {
    PrefabWorld w(alone("farm_trailer"));
    ASSERT_NE(w.scene, nullptr);
    Transform& trailer = w.world.find("Vehicle")->transform();
    w.frames(100);
    const Vec3 rest = trailer.position();
    const Vec3 facing = trailer.forward();
    w.frames(3000);
    EXPECT_LT(distance(trailer.position(), rest), 0.005f);
    EXPECT_GT(dot(trailer.forward(), facing), 0.9999f);
}

// Each vehicle on its own, driven at full throttle on a long flat ground, levels off near its top
// speed (its body's drag), and letting go of the throttle there slows it by at least 3 m/s². It does
// so on a track that passes the ground's centre while the speed is measured, and on one 700 m to its
// side, where wheel rays must find the wide ground as surely.
TEST(VehiclePrefabs, VehiclesLevelOffAtTheirTopSpeeds) {
    struct Case {
        const char* prefab;
        const char* controller;  // object holding the drive controller
        const char* body;        // object holding the vehicle's body
        float topSpeedKmh;
        const char* tool = nullptr;  // raised clear of the ground while driving
    };
    const Case cases[] = {
        {"crane_carrier_drive", "Vehicle/Carrier", "Vehicle", 50.0f},
        {"truck_semitrailer", "Vehicle/Truck", "Vehicle/Truck", 80.0f},
        {"forklift", "Vehicle", "Vehicle", 20.0f, "Vehicle/Mast/Carriage"},
        {"tractor", "Vehicle", "Vehicle", 40.0f},
        {"loader_backhoe", "Vehicle", "Vehicle", 35.0f},
    };
    constexpr float kKmh = 3.6f;
    // Seconds of driving until the middle of the speed measurement: the track starts that far at
    // top speed before the ground's centre.
    constexpr float kToMiddle = 50.0f;
    for (const Case& c : cases) {
        for (const float side : {0.0f, 700.0f}) {
            SCOPED_TRACE(std::string(c.prefab) + " at x = " + std::to_string(side));
            const float start = -c.topSpeedKmh / kKmh * kToMiddle;
            PrefabWorld w(R"({"objects": [{"name": "Ground", "transform": {"position": [0, -0.5, 0]},
               "components": [{"type": "BoxCollider", "fields": {"size": [1500, 1, 3000]}}]},
               {"prefab": ")" + std::string(c.prefab) + R"(", "name": "Vehicle", "transform": {"position": [)" +
                          std::to_string(side) + ", 0, " + std::to_string(start) + "]}}]}");
            ASSERT_NE(w.scene, nullptr);
            Object& driver = *w.world.find(c.controller);
            for (const auto& comp : driver.components())
                if (comp->typeName().starts_with("CarController")) comp->setEnabled(true);
            Rigidbody& body = *w.world.find(c.body)->getComponent<Rigidbody>();
            if (c.tool) {
                Transform& tool = w.world.find(c.tool)->transform();
                tool.setLocalPosition(tool.localPosition() + Vec3{0.0f, 0.3f, 0.0f});
            }
            w.frames(50);
            // An analog throttle, let go at once: the motor keeps its full-throttle torque on release.
            // The speeds are means over ten seconds, as the vehicles pitch and sway a little at speed.
            w.world.input().setAnalogAxis("Vertical", 1.0f);
            w.frames(2000);
            const auto meanSpeed = [&] {
                float sum = 0.0f;
                for (int i = 0; i < 500; ++i) {
                    w.frames(1);
                    sum += body.velocity().length();
                }
                return sum / 500.0f;
            };
            const float earlier = meanSpeed();
            const float top = meanSpeed();
            w.world.input().setAnalogAxis("Vertical", 0.0f);
            w.frames(25);
            const float released = body.velocity().length();
            w.frames(25);
            const float deceleration = (released - body.velocity().length()) / 0.5f;
            EXPECT_NEAR(top * kKmh, c.topSpeedKmh, c.topSpeedKmh * 0.15f) << "top speed, km/h";
            EXPECT_LT(std::fabs(top - earlier), 0.15f * top) << "levelled off";
            EXPECT_GE(deceleration, 3.0f) << "release deceleration, m/s²";
        }
    }
}

// Each vehicle on its own: letting go of a full analog throttle at once (the motor keeps its
// full-throttle torque, the rear wheels get braking_on_the_go) slows it by at least 3 m/s².
TEST(VehiclePrefabs, ReleaseDecelerationPerVehicle) {
    struct Case {
        const char* prefab;
        const char* controller;  // object holding the drive controller
        const char* body;        // object holding the vehicle's body
    };
    const Case cases[] = {
        {"crane_carrier_drive", "Vehicle/Carrier", "Vehicle"},
        {"truck_semitrailer", "Vehicle/Truck", "Vehicle/Truck"},
        {"forklift", "Vehicle", "Vehicle"},
        {"tractor", "Vehicle", "Vehicle"},
        {"loader_backhoe", "Vehicle", "Vehicle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        PrefabWorld w(alone(c.prefab));
        ASSERT_NE(w.scene, nullptr);
        for (const auto& comp : w.world.find(c.controller)->components())
            if (comp->typeName().starts_with("CarController")) comp->setEnabled(true);
        Rigidbody& body = *w.world.find(c.body)->getComponent<Rigidbody>();
        w.frames(50);
        w.world.input().setAnalogAxis("Vertical", 1.0f);
        w.frames(150);
        w.world.input().setAnalogAxis("Vertical", 0.0f);
        w.frames(2);
        const float released = body.velocity().length();
        ASSERT_GT(released, 2.0f) << "it drove first";
        w.frames(25);
        const float deceleration = (released - body.velocity().length()) / 0.5f;
        EXPECT_GE(deceleration, 3.0f) << "m/s²";
    }
}

// The forklift and the loader-backhoe drive on W / S from the start (their drive controller is on).
TEST(VehiclePrefabs, MachinesDriveOnTheAxes) {
    for (const char* name : {"forklift", "loader_backhoe"}) {
        PrefabWorld w(alone(name));
        ASSERT_NE(w.scene, nullptr) << name;
        Transform& machine = w.world.find("Vehicle")->transform();
        w.frames(100);
        const Vec3 rest = machine.position();
        EXPECT_NEAR(machine.up().y, 1.0f, 0.01f) << name << " stands level on its wheels";
        w.hold(KeyCode::W, 100);
        EXPECT_GT(machine.position().z - rest.z, 1.5f) << name;
        w.frames(150);
        const Vec3 stopped = machine.position();
        w.frames(50);
        EXPECT_LT(distance(machine.position(), stopped), 0.1f) << name << " brakes to a stop";
    }
}


namespace sw::test {
namespace {

// Driving with the indicators blinking, the truck's lift moving and the cameras orbiting allocates
// nothing once running.
TEST(VehiclePrefabs, DrivingFramesAllocateNothing) {
    PrefabWorld w(craneSite());
    ASSERT_NE(w.scene, nullptr);
    ONOFFTruckCrane& power = w.get<ONOFFTruckCrane>("Crane/Power");
    power.StartTruck();
    w.frames(50);
    w.hold(KeyCode::X, 1);  // indicators
    Input& input = w.world.input();
    for (KeyCode k : {KeyCode::W, KeyCode::D, KeyCode::PageUp}) input.keyEvent(k, true);
    w.frames(60);
    AllocationCounter counter;
    for (int i = 0; i < 100; ++i) {
        input.mouseMotion(3.0f, 1.0f);
        w.frames(1);
    }
    EXPECT_EQ(counter.count(), 0u);
}

}  // namespace
}  // namespace sw::test

namespace sw::test {
namespace {

// The cab's doors and windows and the box trailer's covers swing away from the vehicle, not into it.
TEST(VehiclePrefabs, DoorsAndCoversSwingOutward) {
    PrefabWorld w(craneSite());
    ASSERT_NE(w.scene, nullptr);
    w.get<ONOFFTruckCrane>("Crane/Power").StartTruck();
    w.get<ONOFFTruckCrane>("Crane/Power").OnTrailer2();
    w.frames(100);
    const Transform& truck = w.world.find("Truck/Truck")->transform();
    // Sideways distance of a part's centre from the truck's centre line, in the truck's frame.
    const auto side = [&](const char* path) {
        return std::fabs(truck.inverseTransformPoint(w.world.find(path)->transform().position()).x);
    };
    const auto back = [&](const char* path) { return truck.inverseTransformPoint(w.world.find(path)->transform().position()).z; };
    const std::vector<const char*> sideParts{"Truck/Truck/Cab/DoorLeft/Panel", "Truck/Truck/Cab/DoorRight/Panel",
                                             "Truck/Truck/Cab/WindowLeft/Glass", "Truck/Truck/Cab/WindowRight/Glass",
                                             "Truck/Truck/Trailer2/CoverLeft/Panel", "Truck/Truck/Trailer2/CoverRight/Panel"};
    std::vector<float> before;
    for (const char* p : sideParts) before.push_back(side(p));
    const float backBefore = back("Truck/Truck/Trailer2/CoverBack/Panel");
    for (KeyCode k : {KeyCode::Alpha3, KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha2}) w.hold(k, 1);
    w.frames(100);
    for (std::size_t i = 0; i < sideParts.size(); ++i) EXPECT_GT(side(sideParts[i]), before[i] + 0.2f) << sideParts[i];
    EXPECT_LT(back("Truck/Truck/Trailer2/CoverBack/Panel"), backBefore - 0.2f) << "the back cover opens rearward";
}

}  // namespace
}  // namespace sw::test

namespace sw::test {
namespace {

// A pallet carried on the raised forks stays on them when the driver lets go of the throttle at
// speed: the forks and the pallet's deck grip each other harder than the release braking pulls.
TEST(VehiclePrefabs, PalletStaysOnTheForksWhenTheForkliftBrakes) {
    std::string text = alone("forklift");
    text.insert(text.rfind("]}"), R"(, {"prefab": "mode_pallet", "name": "Pallet", "transform": {"position": [20, 0, 0]}})");
    PrefabWorld w(text);
    ASSERT_NE(w.scene, nullptr);
    for (const auto& comp : w.world.find("Vehicle")->components())
        if (comp->typeName().starts_with("CarController")) comp->setEnabled(true);
    w.frames(50);
    Moveliftcar& lift = *w.world.find("Vehicle")->getComponent<Moveliftcar>();
    lift.kaldirbuton();
    w.frames(60);
    lift.kaldirbutondur();
    w.frames(5);
    const Transform& fork = w.world.find("Vehicle/Mast/Carriage/ForkL")->transform();
    const float forkTop = fork.position().y + 0.025f;
    ASSERT_GT(forkTop, 0.35f) << "the forks rose clear of the ground";

    // The pallet is set on the forks by code: its deck's underside 5 mm above the tines.
    Object& pallet = *w.world.find("Pallet");
    pallet.transform().setPosition({0.0f, forkTop - 0.15f + 0.005f, fork.position().z + 0.05f});
    w.frames(50);
    const Transform& carriage = w.world.find("Vehicle/Mast/Carriage")->transform();
    const auto offset = [&] { return carriage.inverseTransformPoint(pallet.transform().position()); };
    const Vec3 before = offset();
    ASSERT_LT(std::fabs(before.x), 0.05f) << "the pallet sits on the forks";

    Rigidbody& body = *w.world.find("Vehicle")->getComponent<Rigidbody>();
    w.world.input().setAnalogAxis("Vertical", 1.0f);
    w.frames(400);
    ASSERT_GT(body.velocity().length(), 4.0f) << "it drove with the pallet";
    w.world.input().setAnalogAxis("Vertical", 0.0f);
    w.frames(150);
    EXPECT_LT(body.velocity().length(), 0.3f) << "it stopped";
    EXPECT_LT((offset() - before).length(), 0.05f) << "the pallet stayed where it sat on the forks";
}

}  // namespace
}  // namespace sw::test

// The truck with its trailer coupled, at full throttle and full lock for 20 s, then reversing at
// full lock into a jackknife for 10 s: it circles below its top speed and stays level on its wheels,
// with the king pin in the hitch, and the jackknife stops at the hitch's 80° limit (the trailer
// never swings through the cab; pushed against the stop it leans and lifts a wheel pair for a
// moment). Also driven at full lock into the parked crane carrier, whose knock swings the trailer
// round.
TEST(VehiclePrefabs, CoupledTruckAtFullLockStaysOnItsWheels) {
    struct Case {
        const char* name;
        bool carrierAside;  // moved out of the truck's circle
        bool reverse;       // reverses after 20 s
        int wheelFramesOff; // wheel-frames off the ground allowed: a knock or the stop may lift a wheel for a moment
        float maxRollDeg;
    };
    const Case cases[] = {{"circling, then jackknifing in reverse", true, true, 60, 6.0f},
                          {"into the parked carrier", false, false, 25, 4.0f}};
    constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefabWorld w(craneSite());
        ASSERT_NE(w.scene, nullptr);
        if (c.carrierAside) w.world.find("Crane")->transform().setPosition({150.0f, 0.0f, 150.0f});
        ONOFFTruckCrane& power = w.get<ONOFFTruckCrane>("Crane/Power");
        Transform& trailer = w.world.find("Truck/SemiTrailer")->transform();
        Transform& truck = w.world.find("Truck/Truck")->transform();
        const Transform& hitch = w.world.find("Truck/Truck/Hitch")->transform();
        const Transform& kingPin = w.world.find("Truck/SemiTrailer/KingPin")->transform();
        Rigidbody& body = *truck.gameObject().getComponent<Rigidbody>();
        w.frames(100);
        ASSERT_TRUE(coupleTrailer(w, power)) << "coupled";
        std::vector<const WheelCollider*> wheels;
        for (const char* group : {"Truck/Truck/WheelColliders", "Truck/SemiTrailer/WheelColliders"})
            for (const auto& child : w.world.find(group)->children()) wheels.push_back(child->getComponent<WheelCollider>());

        float maxSpeed = 0.0f, maxPitch = 0.0f, maxRoll = 0.0f, maxGap = 0.0f, maxArticulation = 0.0f;
        int wheelsOff = 0;
        w.world.input().keyEvent(KeyCode::W, true);
        w.world.input().keyEvent(KeyCode::D, true);
        for (int i = 0; i < 1500; ++i) {
            if (i == 1000 && c.reverse) {
                w.world.input().keyEvent(KeyCode::W, false);
                w.world.input().keyEvent(KeyCode::S, true);
            }
            w.frames(1);
            maxSpeed = std::max(maxSpeed, body.velocity().length());
            for (const Transform* t : {&truck, &trailer}) {
                maxPitch = std::max(maxPitch, std::fabs(std::asin(t->forward().y)) * kDeg);
                maxRoll = std::max(maxRoll, std::fabs(std::asin(t->right().y)) * kDeg);
            }
            maxGap = std::max(maxGap, distance(hitch.position(), kingPin.position()));
            maxArticulation = std::max(maxArticulation, std::acos(std::clamp(dot(truck.forward(), trailer.forward()), -1.0f, 1.0f)) * kDeg);
            WheelHit hit;
            for (const WheelCollider* wheel : wheels) wheelsOff += wheel->getGroundHit(hit) ? 0 : 1;
        }
        for (KeyCode k : {KeyCode::W, KeyCode::S, KeyCode::D}) w.world.input().keyEvent(k, false);
        EXPECT_LT(maxSpeed * 3.6f, 40.0f) << "km/h, well below its top speed on the straight";
        EXPECT_LT(maxPitch, 3.0f) << "degrees";
        EXPECT_LT(maxRoll, c.maxRollDeg) << "degrees";
        EXPECT_LE(wheelsOff, c.wheelFramesOff) << "wheel-frames off the ground";
        EXPECT_LT(maxGap, 0.05f) << "m between the hitch and the king pin";
        if (c.reverse) {
            EXPECT_GT(maxArticulation, 75.0f) << "degrees: it jackknifed";
            EXPECT_LT(maxArticulation, 81.0f) << "degrees: the jackknife stopped at the hitch's limit";
        }
    }
}

}  // namespace
}  // namespace sw::test
