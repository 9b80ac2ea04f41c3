/*
 * Lists the crane carrier's data members for reflection, each under a string name, and holds no
 * drive logic. The strings are what a lookup by name sees, so renaming a member in C++ need not
 * change them, while changing a string breaks data or tests that use the old name. The wheels
 * records are not listed, so reflection does not reach them through this class.
 */
#include "game/vehicles/CarControllerCrane.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Reflection.h"
#include "game/crane/KeyController.h"

namespace sw {

void CarControllerCrane::reflect(TypeBuilder<CarControllerCrane>& t) {
    t.field("keyControllerScript", &CarControllerCrane::keyControllerScript);
    t.field("rg", &CarControllerCrane::rg);
    t.field("WColForward", &CarControllerCrane::WColForward);
    t.field("WColBack", &CarControllerCrane::WColBack);
    t.field("wheelsF", &CarControllerCrane::wheelsF);
    t.field("wheelsB", &CarControllerCrane::wheelsB);
    t.field("wheelOffset", &CarControllerCrane::wheelOffset);
    t.field("wheelRadius", &CarControllerCrane::wheelRadius);
    t.field("maxSteer", &CarControllerCrane::maxSteer);
    t.field("maxAccel", &CarControllerCrane::maxAccel);
    t.field("maxBrake", &CarControllerCrane::maxBrake);
    t.field("braking_on_the_go", &CarControllerCrane::braking_on_the_go);
    t.field("COM", &CarControllerCrane::COM);
    // Private members can be named here because reflect belongs to the class; starSCar below is
    // listed the same way.
    t.privateField("startPitch", &CarControllerCrane::startPitch);
    t.field("minPitch", &CarControllerCrane::minPitch);
    t.field("maxPitch", &CarControllerCrane::maxPitch);
    t.field("audioSourceCar", &CarControllerCrane::audioSourceCar);
    t.privateField("starSCar", &CarControllerCrane::starSCar);
    t.field("SoundSus", &CarControllerCrane::SoundSus);
    t.field("horn", &CarControllerCrane::horn);
    t.field("keyHorn_Bool", &CarControllerCrane::keyHorn_Bool);
    t.field("blockCarController", &CarControllerCrane::blockCarController);
}

}  // namespace sw
