/*
 * Slides a left and a right part independently between stored local positions. Update turns each
 * held key combination into one step method, and that method passes slideStep the part, its
 * destination and the frame time. No Start is needed, since no angles have to be read beforehand.
 */
#include "game/machines/FrontLift.h"

#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"
#include "game/shared/JointSteps.h"

namespace sw {

// The direction lies only in the destination, so speed stays the same for both ways and is shared
// by both sides.
void FrontLift::FrontliftupL() { slideStep(targetA_L, forwardPos_L, speed, time().deltaTime()); }
void FrontLift::FrontliftdowenL() { slideStep(targetA_L, rearPos_L, speed, time().deltaTime()); }
void FrontLift::FrontliftupR() { slideStep(targetB_R, forwardPos_R, speed, time().deltaTime()); }
void FrontLift::FrontliftdowenR() { slideStep(targetB_R, rearPos_R, speed, time().deltaTime()); }

void FrontLift::Update() {
    // The source belongs to the backhoe and is found in its Start, so it is fetched each frame
    // instead of being kept.
    AudioSource* sound = soundG ? soundG->audioF.get() : nullptr;
    // Four separate calls, not an else chain, so both sides can move in the same frame.
    keyedHalf(input(), KeyAB_L, KeyFOR_L, sound, [this] { FrontliftupL(); });
    keyedHalf(input(), KeyAB_L, KeyBAK_L, sound, [this] { FrontliftdowenL(); });
    keyedHalf(input(), KeyAB_R, KeyFOR_R, sound, [this] { FrontliftupR(); });
    keyedHalf(input(), KeyAB_R, KeyBAK_R, sound, [this] { FrontliftdowenR(); });
}

void FrontLift::reflect(TypeBuilder<FrontLift>& t) {
    t.field("targetA_L", &FrontLift::targetA_L);
    t.field("targetB_R", &FrontLift::targetB_R);
    t.field("speed", &FrontLift::speed);
    t.field("KeyFOR_L", &FrontLift::KeyFOR_L);
    t.field("KeyAB_L", &FrontLift::KeyAB_L);
    t.field("KeyBAK_L", &FrontLift::KeyBAK_L);
    t.field("forwardPos_L", &FrontLift::forwardPos_L);
    t.field("rearPos_L", &FrontLift::rearPos_L);
    t.field("KeyFOR_R", &FrontLift::KeyFOR_R);
    t.field("KeyAB_R", &FrontLift::KeyAB_R);
    t.field("KeyBAK_R", &FrontLift::KeyBAK_R);
    t.field("forwardPos_R", &FrontLift::forwardPos_R);
    t.field("rearPos_R", &FrontLift::rearPos_R);
    t.field("soundG", &FrontLift::soundG);
    t.method("FrontliftupL", &FrontLift::FrontliftupL);
    t.method("FrontliftdowenL", &FrontLift::FrontliftdowenL);
    t.method("FrontliftupR", &FrontLift::FrontliftupR);
    t.method("FrontliftdowenR", &FrontLift::FrontliftdowenR);
}

}  // namespace sw
