// The semi-trailer: coupling below 0.1 with the truck's engine running, uncoupling at any distance,
// the icon, the token wheel torque, and the wheel meshes placed by ray casts.
#include "game/crane/Trailer.h"

#include <gtest/gtest.h>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Widgets.h"
#include "game/crane/ONOFFTruckCrane.h"
#include "tests/game/drive/VehicleRig.h"

namespace sw::test {
namespace {

// Checks a trailer's coupling, its centre of mass and its wheel meshes on a scene with a truck
// body, a hitch point, a joint, a folding stand and two wheels. A coupling test sets the gap with
// hitchAt and the engine with truckEngine, presses the key with pressJoin and reads the result
// with coupled. The flags behind these are inverted: key_joinTrailer_Bool is false while coupled
// and startTruck_Bool is false while the engine runs. Both bodies are kinematic by default so that
// nothing drifts; only the spin test asks for a trailer that physics can move.
struct TrailerRig : VehicleRig {
    // 10,000 samples at a rate of 1000 make 10 s, so the coupling sound is far from finished when
    // the uncoupling test counts the second one.
    AudioClip coupling{"coupling", std::vector<float>(10000, 0.0f), 1000};
    ONOFFTruckCrane& power;
    Rigidbody& truckBody;
    Object& pointTruck;
    Trailer& trailer;
    Rigidbody& trailerBody;
    ConfigurableJoint& joint;
    Object& pointTrailer;
    Object& stand;
    Image& icon;
    AudioSource& sound;

    explicit TrailerRig(bool dynamicTrailer = false)
        : power(scene.createObject("Power").addComponent<ONOFFTruckCrane>()),
          truckBody(scene.createObject("Truck").addComponent<Rigidbody>()),
          pointTruck(truckBody.gameObject().createChild("Hitch")),
          trailer(scene.createObject("Trailer").addComponent<Trailer>()),
          trailerBody(trailer.gameObject().addComponent<Rigidbody>()),
          joint(trailer.gameObject().addComponent<ConfigurableJoint>()),
          pointTrailer(trailer.gameObject().createChild("KingPin")),
          stand(trailer.gameObject().createChild("Stand")),
          icon(scene.createObject("Icon").addComponent<Image>()),
          sound(trailer.gameObject().addComponent<AudioSource>()) {
        ground();
        // A kinematic truck stays where it is put, even when the joint connects it to a trailer
        // far away.
        truckBody.setKinematic(true);
        truckBody.transform().setPosition({0.0f, 1.0f, 10.0f});
        trailer.transform().setPosition({0.0f, 1.0f, 0.0f});
        trailerBody.setKinematic(!dynamicTrailer);
        trailerBody.setMass(500.0f);
        trailer.keyControllerScript = &keyMap;
        trailer.oNOFFTruckCraneScript = &power;
        trailer.rbTrailer = &trailerBody;
        trailer.truck = &truckBody;
        trailer.trailerJoint = &joint;
        trailer.pointTruck = &pointTruck;
        trailer.pointTrailer = &pointTrailer;
        trailer.standTrailer = &stand;
        // The two stand positions differ only in height, by 0.7, and coupled() compares the stand
        // with them exactly.
        trailer.standTrailer_UP = {0.0f, -0.2f, 2.0f};
        trailer.standTrailer_DOWN = {0.0f, -0.9f, 2.0f};
        // The rig starts uncoupled, so the stand has to start lowered.
        stand.transform().setLocalPosition(trailer.standTrailer_DOWN);
        trailer.iconPoint = &icon;
        trailer.soundTrailer = &sound;
        trailer.soundTrailer_Clip = &coupling;
        Object& com = trailer.gameObject().createChild("COM");
        com.transform().setLocalPosition({0.0f, 0.5f, 1.0f});
        trailer.centerOfMass = &com.transform();
        for (const float x : {-1.0f, 1.0f}) {
            Object& colObject = trailer.gameObject().createChild("Col");
            // With the trailer at height 1 the wheel centre is at 1 - 0.5 = 0.5. Suspension and
            // radius reach 0.3 + 0.4 = 0.7 down, enough to meet the ground.
            colObject.transform().setLocalPosition({x, -0.5f, -2.0f});
            auto& col = colObject.addComponent<WheelCollider>();
            col.radius = 0.4f;
            col.suspensionDistance = 0.3f;
            // wCol and wTransform are parallel lists: entry i of one is the collider for the mesh
            // at entry i of the other, so both must grow together.
            trailer.wCol.push_back(&col);
            trailer.wTransform.push_back(&trailer.gameObject().createChild("Wheel").transform());
        }
        frame();
    }
    // Puts the truck's coupling point at a distance from the trailer's.
    void hitchAt(float gap) {
        // Both points get the same height and depth and differ only in x, so their distance is the
        // gap itself without rounding from a square root of mixed terms. Moving the trailer
        // afterwards would carry its point along, so call this last.
        pointTrailer.transform().setPosition({0.0f, 1.0f, 3.0f});
        pointTruck.transform().setPosition({gap, 1.0f, 3.0f});
    }
    // Writes the inverted flag directly, which skips the starter sequence and its sounds.
    void truckEngine(bool runs) { power.startTruck_Bool = !runs; }
    void pressJoin() {
        press(vehicleKeys::joinTrailer);
        frame();
        release(vehicleKeys::joinTrailer);
        frame();
    }
    // Besides returning the state, it expects the joint, the stand and the motor value to agree
    // with the flag, so every call also checks that a coupling was carried out completely.
    [[nodiscard]] bool coupled() const {
        const bool c = !trailer.key_joinTrailer_Bool;
        EXPECT_EQ(joint.connectedBody(), c ? &truckBody : nullptr);
        EXPECT_EQ(stand.transform().localPosition(), c ? trailer.standTrailer_UP : trailer.standTrailer_DOWN);
        EXPECT_EQ(trailer.motorTrailer, c ? 0.01f : 0.0f);
        return c;
    }
};

// The centre of mass is the marker's local position multiplied, axis by axis, by the trailer's
// scale. The first trailer has scale 1 and keeps (0, 0.5, 1); scale (2, 3, 0.5) turns the same
// marker into (0, 1.5, 0.5).
TEST(Trailer, SetUpCentreOfMassScaledByTheTrailer) {
    TrailerRig rig;
    EXPECT_EQ(rig.trailerBody.centerOfMass(), (Vec3{0.0f, 0.5f, 1.0f}));
    Trailer& scaled = rig.scene.createObject("Scaled").addComponent<Trailer>();
    Rigidbody& body = scaled.gameObject().addComponent<Rigidbody>();
    body.setKinematic(true);
    scaled.transform().setLocalScale({2.0f, 3.0f, 0.5f});
    // The marker remains a child of the first trailer, so its local position is not affected by
    // the second one's scale.
    scaled.centerOfMass = rig.trailer.centerOfMass;
    rig.frame();
    EXPECT_EQ(body.centerOfMass(), (Vec3{0.0f, 1.5f, 0.5f}));
}

// Coupling needs the key, a distance below 0.1 and the truck's engine running; the icon is lit
// exactly while coupling is possible.
TEST(Trailer, CouplingBelowATenthWithTheEngineRunning) {
    struct Case {
        float gap;
        bool engine;
        bool couples;
    };
    // The limit is strict: 0.0999 couples and exactly 0.1 does not. The fourth case has a perfect
    // position but no engine, the last an engine but too wide a gap.
    const std::vector<Case> cases{{0.05f, true, true}, {0.0999f, true, true}, {0.1f, true, false},
                                  {0.0f, false, false}, {3.0f, true, false}};
    for (const Case& c : cases) {
        TrailerRig rig;
        rig.hitchAt(c.gap);
        // Guards the boundary cases: a rounding error in the placement could push 0.1 to the wrong
        // side of the limit.
        ASSERT_EQ(distance(rig.pointTruck.transform().position(), rig.pointTrailer.transform().position()), c.gap);
        rig.truckEngine(c.engine);
        rig.frame();
        // The icon and onKey depend on the distance alone, so with a gap of 0 and the engine off
        // both are on although the key will do nothing.
        EXPECT_EQ(rig.icon.enabled(), c.gap < 0.1f) << c.gap;
        EXPECT_EQ(rig.trailer.onKey, c.gap < 0.1f) << c.gap;
        rig.pressJoin();
        EXPECT_EQ(rig.coupled(), c.couples) << c.gap << " engine " << c.engine;
        EXPECT_EQ(rig.sound.oneShots().size(), c.couples ? 1u : 0u) << c.gap;
        if (c.couples) {
            EXPECT_FALSE(rig.icon.enabled()) << "the icon is off while coupled, even at the point";
            EXPECT_FALSE(rig.trailer.onKey);
        }
    }
}

// Uncoupling works at any distance, but only with the engine running.
TEST(Trailer, UncouplingAtAnyDistance) {
    TrailerRig rig;
    rig.hitchAt(0.0f);
    rig.truckEngine(true);
    rig.pressJoin();
    ASSERT_TRUE(rig.coupled());
    // Moves the points 25 apart while coupled, far over the coupling limit, to show that the limit
    // is not applied to uncoupling.
    rig.hitchAt(25.0f);
    rig.truckEngine(false);
    rig.pressJoin();
    EXPECT_TRUE(rig.coupled()) << "the key does nothing with the engine off";
    rig.truckEngine(true);
    rig.pressJoin();
    EXPECT_FALSE(rig.coupled());
    // One sound for coupling and one for uncoupling; the refused press in between adds none.
    EXPECT_EQ(rig.sound.oneShots().size(), 2u);
    EXPECT_EQ(rig.sound.oneShots()[1].clip, &rig.coupling);
}

// Without a trailer coupling point the last measured distance stands.
TEST(Trailer, WithoutCouplingPointTheStoredDistanceStands) {
    TrailerRig rig;
    rig.hitchAt(0.0f);
    // Lets the trailer measure and store a distance of 0 while it still has its point.
    rig.frame();
    rig.trailer.pointTrailer = nullptr;
    // The rig keeps its own reference to the point, so it can still be moved. A fresh measurement
    // would give 30 and refuse the coupling; the stored 0 allows it.
    rig.hitchAt(30.0f);
    rig.truckEngine(true);
    rig.pressJoin();
    EXPECT_TRUE(rig.coupled());
}

// Each wheel mesh sits one radius above the ray's hit, or hangs at full travel without one, turned as
// the collider's frame and the mesh's own spin say; only grounded wheels get the coupled torque.
TEST(Trailer, WheelsByRayCastAndTorque) {
    TrailerRig rig;
    rig.trailer.transform().setRotation(Quat::euler(0.0f, 30.0f, 0.0f));
    // Couples by calling the method directly, so neither the key, the gap nor the engine plays a
    // part here.
    rig.trailer.JointTrailerTruckON();
    rig.frames(2);
    for (std::size_t i = 0; i < 2; ++i) {
        const WheelCollider& col = *rig.trailer.wCol[i];
        const Vec3 centre = col.transform().transformPoint(col.center);
        RaycastHit hit;
        // Repeats the ray the mesh position rests on: from the wheel centre down along the
        // collider's own axis, over suspension plus radius, 0.3 + 0.4 = 0.7.
        ASSERT_TRUE(Physics::raycast(rig.scene, centre, -col.transform().up(), 0.7f, hit));
        EXPECT_LT(distance(rig.trailer.wTransform[i]->position(), hit.point + col.transform().up() * 0.4f), 1e-5f);
        EXPECT_TRUE(col.isGrounded());
        EXPECT_EQ(col.motorTorque, 0.01f);
    }
    // At height 5 a ray of 0.7 finds no ground, so the mesh must hang 0.3 below the wheel centre.
    // The added 20 degree roll makes the collider's down differ from the world's, which would
    // expose a drop along the wrong axis.
    rig.trailer.transform().setPosition({0.0f, 5.0f, 0.0f});
    rig.trailer.transform().setRotation(Quat::euler(0.0f, 30.0f, 20.0f));
    rig.frames(2);
    const WheelCollider& col = *rig.trailer.wCol[0];
    const Transform& ct = col.transform();
    EXPECT_LT(distance(rig.trailer.wTransform[0]->position(), ct.transformPoint(col.center) - ct.up() * 0.3f), 1e-5f);
    EXPECT_EQ(col.motorTorque, 0.0f) << "off the ground";
    const Quat q = ct.rotation();
    const float spin = static_cast<float>(rig.field<Value::List>(rig.trailer, "rotValue")[0].toDouble());
    // The stored angle is already one step ahead of the mesh, so the last step, rpm × 4 × 0.02, is
    // taken off again before comparing.
    const float spinUsed = spin - col.rpm() * 4.0f * 0.02f;  // the mesh is turned before the spin advances
    EXPECT_LT(angleBetween(rig.trailer.wTransform[0]->rotation(), q * Quat::euler(spinUsed, 0.0f, q.z)), 0.01f);
}

// A rolling trailer's wheel meshes turn by rpm × 4 degrees per second, not wrapped.
TEST(Trailer, MeshSpinIsTwoThirdsOfTheWheel) {
    // A dynamic body, because the wheels have to roll for the angle to change.
    TrailerRig rig(true);
    // One second for the trailer to settle on its suspension before it is pushed.
    rig.frames(50);
    rig.trailerBody.setVelocity({0.0f, 0.0f, 4.0f});
    float before = static_cast<float>(rig.field<Value::List>(rig.trailer, "rotValue")[0].toDouble());
    float total = 0.0f;
    for (int i = 0; i < 100; ++i) {
        rig.frame();
        const float now = static_cast<float>(rig.field<Value::List>(rig.trailer, "rotValue")[0].toDouble());
        // A wheel really turns 6 degrees per second for each rpm, so 4 is two thirds of that. At
        // 60 rpm the mesh gains 60 × 4 × 0.02 = 4.8 degrees a frame. A wrapped angle would jump by
        // about 360 in one frame and fail here.
        EXPECT_NEAR(now - before, rig.trailer.wCol[0]->rpm() * 4.0f * 0.02f, 1e-3f);
        total += now - before;
        before = now;
    }
    // At 4 m/s a wheel of radius 0.4 makes about 95 rpm, or some 760 degrees of mesh spin in the 2
    // s if it keeps its speed, so one full turn leaves room for slowing down. The absolute value
    // makes the direction irrelevant.
    EXPECT_GT(std::fabs(total), 360.0f) << "the angle is not wrapped";
}

}  // namespace
}  // namespace sw::test
