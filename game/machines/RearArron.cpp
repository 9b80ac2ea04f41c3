/*
 * Moves the backhoe's joints one small step per frame, from two inputs that end in the same motion
 * methods: button latches set between frames, and key triples polled in Update. Two static tables
 * map those inputs to motions, so a joint's behaviour lives in its motion method and its wiring
 * lives in the tables. Start must run first, because it reads the segments' angles and finds the
 * audio source that Update uses. LateUpdate aims the cylinders once the joints have moved. The
 * reflection list at the end exposes the settings, latches and methods by name.
 */
#include "game/machines/RearArron.h"

#include <array>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"

namespace sw {

// A button latch and the motion it runs once per frame while set.
struct RearArron::LatchedMotion {
    // Pointers to members hold no object, so one constant table serves every instance; Update
    // binds them to this when it reads the latch and calls the motion.
    bool RearArron::*latch;
    void (RearArron::*motion)();
};

// A joint's key triple and its two motions.
struct RearArron::KeyedJoint {
    // The key entries point at fields rather than holding key values, so a binding changed on the
    // component takes effect on the next frame.
    KeyCode RearArron::*forward;
    KeyCode RearArron::*modifier;
    KeyCode RearArron::*back;
    void (RearArron::*up)();
    void (RearArron::*down)();
};

// The audio lookup replaces whatever audioF held before. The four rotating segments get their
// starting angles here, so that the first step continues from the pose in the scene; the sliding
// parts keep no such copy and need no setup.
void RearArron::Start() {
    audioF = gameObject().getComponent<AudioSource>();
    readEuler(Arrow1, myRotation_Arrow1);
    readEuler(Arrow2, myRotation_Arrow2);
    readEuler(Arrow3, myRotation_Arrow3);
    readEuler(Arrow4, myRotation_Arrow4);
}

// Both directions of a slide share one speed and differ only in the destination. Speed and frame
// time go to slideStep separately, whereas the rotating segments pass their product as a finished
// angle.
void RearArron::RearliftupL() { slideStep(targetA_L, forwardPos_L, speed, time().deltaTime()); }
void RearArron::RearliftdowenL() { slideStep(targetA_L, rearPos_L, speed, time().deltaTime()); }
void RearArron::RearliftupR() { slideStep(targetB_R, forwardPos_R, speed, time().deltaTime()); }
void RearArron::RearliftdowenR() { slideStep(targetB_R, rearPos_R, speed, time().deltaTime()); }
void RearArron::Arrow0up() { slideStep(arrow0, forwardPos_Arrow, speedRear_Arron, time().deltaTime()); }
void RearArron::Arrow0dowen() { slideStep(arrow0, rearPos_Arrow, speedRear_Arron, time().deltaTime()); }
void RearArron::Arrow5up() { slideStep(arrow5, forwardPos_Arrow5, speedRear_Arron5, time().deltaTime()); }
void RearArron::Arrow5dowen() { slideStep(arrow5, rearPos_Arrow5, speedRear_Arron5, time().deltaTime()); }

// The sign gives the direction: at 30 degrees per second and a 0.02 s frame, -1 requests -30 *
// 0.02 = -0.6 degrees. The euler vector is taken by reference because it is the segment's stored
// angle and has to carry over from frame to frame. A negative speedDeg would swap up and down.
void RearArron::rotateSegment(const Ref<Transform>& part, Vec3& euler, RotAxis axis, float speedDeg, float minDeg,
                              float maxDeg, float sign) {
    rotateStep(part, euler, axis, sign * speedDeg * time().deltaTime(), minDeg, maxDeg);
}

// The arguments must all belong to the same segment, since nothing checks that the part, its
// angles and its limits match. The up and down methods of a segment differ only in the last
// argument.
void RearArron::Arrow1up() {
    rotateSegment(Arrow1, myRotation_Arrow1, myRotAxis_Arrow1, speedRear_Arrow1, minValue_Arrow1, maxValue_Arrow1, 1.0f);
}
void RearArron::Arrow1dowen() {
    rotateSegment(Arrow1, myRotation_Arrow1, myRotAxis_Arrow1, speedRear_Arrow1, minValue_Arrow1, maxValue_Arrow1, -1.0f);
}
// This segment can be stepped more than once in a frame, as two latches and a key pair lead here.
// With both latches and the keys held, 20 degrees per second and a 0.02 s frame, three steps of
// 0.4 degrees are requested, 1.2 in total.
void RearArron::Arrow2up() {
    rotateSegment(Arrow2, myRotation_Arrow2, myRotAxis_Arrow2, speedRear_Arrow2, minValue_Arrow2, maxValue_Arrow2, 1.0f);
}
void RearArron::Arrow2dowen() {
    rotateSegment(Arrow2, myRotation_Arrow2, myRotAxis_Arrow2, speedRear_Arrow2, minValue_Arrow2, maxValue_Arrow2, -1.0f);
}
void RearArron::Arrow3up() {
    rotateSegment(Arrow3, myRotation_Arrow3, myRotAxis_Arrow3, speedRear_Arrow3, minValue_Arrow3, maxValue_Arrow3, 1.0f);
}
void RearArron::Arrow3dowen() {
    rotateSegment(Arrow3, myRotation_Arrow3, myRotAxis_Arrow3, speedRear_Arrow3, minValue_Arrow3, maxValue_Arrow3, -1.0f);
}
// Besides the keys, the arkakovaac latch drives this step, and arkakovakapat drives the opposite
// one.
void RearArron::Arrow4up() {
    rotateSegment(Arrow4, myRotation_Arrow4, myRotAxis_Arrow4, speedRear_Arrow4, minValue_Arrow4, maxValue_Arrow4, 1.0f);
}
void RearArron::Arrow4dowen() {
    rotateSegment(Arrow4, myRotation_Arrow4, myRotAxis_Arrow4, speedRear_Arrow4, minValue_Arrow4, maxValue_Arrow4, -1.0f);
}

// Latches run first and keys second, with no exclusion between them. A button and a key for the
// same motion therefore add up within the frame, while opposite inputs both run, one after the
// other.
void RearArron::Update() {
    // Two latches move Arrow2 each way: the first and the main boom buttons drive the same segment.
    static constexpr std::array<LatchedMotion, 16> kLatches{{
        {&RearArron::solindir, &RearArron::RearliftdowenL},
        {&RearArron::solkaldir, &RearArron::RearliftupL},
        {&RearArron::sagindir, &RearArron::RearliftdowenR},
        {&RearArron::sagkaldir, &RearArron::RearliftupR},
        {&RearArron::kepceac, &RearArron::Arrow1up},
        {&RearArron::kepcekapat, &RearArron::Arrow1dowen},
        {&RearArron::kepcesol, &RearArron::Arrow0up},
        {&RearArron::kepcesag, &RearArron::Arrow0dowen},
        {&RearArron::bombirileri, &RearArron::Arrow2up},
        {&RearArron::bombirgeri, &RearArron::Arrow2dowen},
        {&RearArron::bomikiileri, &RearArron::Arrow3up},
        {&RearArron::bomikigeri, &RearArron::Arrow3dowen},
        {&RearArron::bombac, &RearArron::Arrow2up},
        {&RearArron::bombkapat, &RearArron::Arrow2dowen},
        {&RearArron::arkakovaac, &RearArron::Arrow4up},
        {&RearArron::arkakovakapat, &RearArron::Arrow4dowen},
    }};
    // The left stabiliser has to stay in the first row, because the loop below recognises it by
    // position and not by name. The array size must match the number of rows: a missing row would
    // leave null member pointers that the loop would still use.
    static constexpr std::array<KeyedJoint, 8> kJoints{{
        {&RearArron::KeyFOR_L, &RearArron::KeyAB_L, &RearArron::KeyBAK_L, &RearArron::RearliftupL,
         &RearArron::RearliftdowenL},
        {&RearArron::KeyFOR_R, &RearArron::KeyAB_R, &RearArron::KeyBAK_R, &RearArron::RearliftupR,
         &RearArron::RearliftdowenR},
        {&RearArron::KeyFOR_Arrow, &RearArron::KeyAB_Arrow, &RearArron::KeyBAK_Arrow, &RearArron::Arrow0up,
         &RearArron::Arrow0dowen},
        {&RearArron::KeyFOR_Arrow1, &RearArron::KeyAB_Arrow1, &RearArron::KeyBAK_Arrow1, &RearArron::Arrow1up,
         &RearArron::Arrow1dowen},
        {&RearArron::KeyFOR_Arrow2, &RearArron::KeyAB_Arrow2, &RearArron::KeyBAK_Arrow2, &RearArron::Arrow2up,
         &RearArron::Arrow2dowen},
        {&RearArron::KeyFOR_Arrow3, &RearArron::KeyAB_Arrow3, &RearArron::KeyBAK_Arrow3, &RearArron::Arrow3up,
         &RearArron::Arrow3dowen},
        {&RearArron::KeyFOR_Arrow4, &RearArron::KeyAB_Arrow4, &RearArron::KeyBAK_Arrow4, &RearArron::Arrow4up,
         &RearArron::Arrow4dowen},
        {&RearArron::KeyFOR_Arrow5, &RearArron::KeyAB_Arrow5, &RearArron::KeyBAK_Arrow5, &RearArron::Arrow5up,
         &RearArron::Arrow5dowen},
    }};

    // Latched motions leave the pitch alone.
    for (const LatchedMotion& m : kLatches)
        if (this->*m.latch) (this->*m.motion)();

    // May be null when the object has no audio source, which is why the lambda below tests it
    // before asking whether it is playing.
    AudioSource* sound = audioF.get();
    // True only during the forward half of the first row. The lambda captures it by reference and
    // reads it when it runs, so the motion has to be run inside keyedHalf, before the flag is
    // cleared.
    bool leftStabiliserUp = true;
    for (const KeyedJoint& j : kJoints) {
        keyedHalf(input(), this->*j.modifier, this->*j.forward, sound, [&] {
            (this->*j.up)();
            // The left stabiliser's forward half also makes sure the engine sound runs; a sound already
            // playing is left alone, as restarting it every frame would stutter.
            if (leftStabiliserUp && sound && !sound->isPlaying()) sound->play();
        });
        // Cleared between the two halves, so that neither the first joint's back half nor any
        // later joint starts the sound. Moving this line below the back half would change nothing
        // today, as that lambda does not read the flag, but moving it above the forward half would
        // stop the sound from ever being started here.
        leftStabiliserUp = false;
        // The back half is a separate call and not an else branch, so the forward half does not
        // suppress it.
        keyedHalf(input(), this->*j.modifier, this->*j.back, sound, [&] { (this->*j.down)(); });
    }
}

// Done here and not in Update so that the cylinders are aimed at the joints' final pose for the
// frame; aiming before the steps would leave them one frame behind. The two ends of a pair share
// the same last letter, and mixing letters would aim one cylinder at another's end.
void RearArron::LateUpdate() {
    aimCylinderPair(Piston1F, Piston2F);
    aimCylinderPair(Piston1G, Piston2G);
    aimCylinderPair(Piston1B, Piston2B);
    aimCylinderPair(Piston1C, Piston2C);
    aimCylinderPair(Piston1D, Piston2D);
    aimCylinderPair(Det1D, Det2D);
    aimCylinderPair(Det1C, Det2C);
}

// Ties each name string to a member. The string and the member pointer are separate, so renaming a
// member does not rename its entry, and a newly added setting stays out of the list until it gets
// its own line.
void RearArron::reflect(TypeBuilder<RearArron>& t) {
    t.field("targetA_L", &RearArron::targetA_L);
    t.field("targetB_R", &RearArron::targetB_R);
    t.field("speed", &RearArron::speed);
    t.field("KeyFOR_L", &RearArron::KeyFOR_L);
    t.field("KeyAB_L", &RearArron::KeyAB_L);
    t.field("KeyBAK_L", &RearArron::KeyBAK_L);
    t.field("forwardPos_L", &RearArron::forwardPos_L);
    t.field("rearPos_L", &RearArron::rearPos_L);
    t.field("KeyFOR_R", &RearArron::KeyFOR_R);
    t.field("KeyAB_R", &RearArron::KeyAB_R);
    t.field("KeyBAK_R", &RearArron::KeyBAK_R);
    t.field("forwardPos_R", &RearArron::forwardPos_R);
    t.field("rearPos_R", &RearArron::rearPos_R);

    // Sliding joints are described by two end positions and a speed; they have no axis, limits or
    // stored angles, unlike the rotating segments that follow.
    t.field("arrow0", &RearArron::arrow0);
    t.field("KeyFOR_Arrow", &RearArron::KeyFOR_Arrow);
    t.field("KeyAB_Arrow", &RearArron::KeyAB_Arrow);
    t.field("KeyBAK_Arrow", &RearArron::KeyBAK_Arrow);
    t.field("forwardPos_Arrow", &RearArron::forwardPos_Arrow);
    t.field("rearPos_Arrow", &RearArron::rearPos_Arrow);
    t.field("speedRear_Arron", &RearArron::speedRear_Arron);

    // Each of the four rotating segments registers the same nine entries, so a field added to one
    // normally needs a counterpart in the other three.
    t.field("Arrow1", &RearArron::Arrow1);
    t.field("KeyFOR_Arrow1", &RearArron::KeyFOR_Arrow1);
    t.field("KeyAB_Arrow1", &RearArron::KeyAB_Arrow1);
    t.field("KeyBAK_Arrow1", &RearArron::KeyBAK_Arrow1);
    t.field("speedRear_Arrow1", &RearArron::speedRear_Arrow1);
    t.field("minValue_Arrow1", &RearArron::minValue_Arrow1);
    t.field("maxValue_Arrow1", &RearArron::maxValue_Arrow1);
    // Start passes this vector to readEuler, so the segment's own transform supplies the starting
    // angles.
    t.field("myRotation_Arrow1", &RearArron::myRotation_Arrow1);
    t.field("myRotAxis_Arrow1", &RearArron::myRotAxis_Arrow1);

    t.field("Arrow2", &RearArron::Arrow2);
    t.field("KeyFOR_Arrow2", &RearArron::KeyFOR_Arrow2);
    t.field("KeyAB_Arrow2", &RearArron::KeyAB_Arrow2);
    t.field("KeyBAK_Arrow2", &RearArron::KeyBAK_Arrow2);
    t.field("speedRear_Arrow2", &RearArron::speedRear_Arrow2);
    t.field("minValue_Arrow2", &RearArron::minValue_Arrow2);
    t.field("maxValue_Arrow2", &RearArron::maxValue_Arrow2);
    t.field("myRotation_Arrow2", &RearArron::myRotation_Arrow2);
    t.field("myRotAxis_Arrow2", &RearArron::myRotAxis_Arrow2);

    t.field("Arrow3", &RearArron::Arrow3);
    t.field("KeyFOR_Arrow3", &RearArron::KeyFOR_Arrow3);
    t.field("KeyAB_Arrow3", &RearArron::KeyAB_Arrow3);
    t.field("KeyBAK_Arrow3", &RearArron::KeyBAK_Arrow3);
    t.field("speedRear_Arrow3", &RearArron::speedRear_Arrow3);
    t.field("minValue_Arrow3", &RearArron::minValue_Arrow3);
    t.field("maxValue_Arrow3", &RearArron::maxValue_Arrow3);
    t.field("myRotation_Arrow3", &RearArron::myRotation_Arrow3);
    t.field("myRotAxis_Arrow3", &RearArron::myRotAxis_Arrow3);

    t.field("Arrow4", &RearArron::Arrow4);
    t.field("KeyFOR_Arrow4", &RearArron::KeyFOR_Arrow4);
    t.field("KeyAB_Arrow4", &RearArron::KeyAB_Arrow4);
    t.field("KeyBAK_Arrow4", &RearArron::KeyBAK_Arrow4);
    t.field("speedRear_Arrow4", &RearArron::speedRear_Arrow4);
    t.field("minValue_Arrow4", &RearArron::minValue_Arrow4);
    t.field("maxValue_Arrow4", &RearArron::maxValue_Arrow4);
    t.field("myRotation_Arrow4", &RearArron::myRotation_Arrow4);
    t.field("myRotAxis_Arrow4", &RearArron::myRotAxis_Arrow4);

    // A slide like arrow0, but with no latch among those registered below: in Update only its keys
    // move it.
    t.field("arrow5", &RearArron::arrow5);
    t.field("KeyFOR_Arrow5", &RearArron::KeyFOR_Arrow5);
    t.field("KeyAB_Arrow5", &RearArron::KeyAB_Arrow5);
    t.field("KeyBAK_Arrow5", &RearArron::KeyBAK_Arrow5);
    t.field("forwardPos_Arrow5", &RearArron::forwardPos_Arrow5);
    t.field("rearPos_Arrow5", &RearArron::rearPos_Arrow5);
    t.field("speedRear_Arron5", &RearArron::speedRear_Arron5);

    t.field("Piston1F", &RearArron::Piston1F);
    t.field("Piston2F", &RearArron::Piston2F);
    t.field("Piston1G", &RearArron::Piston1G);
    t.field("Piston2G", &RearArron::Piston2G);
    t.field("Piston1B", &RearArron::Piston1B);
    t.field("Piston2B", &RearArron::Piston2B);
    t.field("Piston1D", &RearArron::Piston1D);
    t.field("Piston2D", &RearArron::Piston2D);
    t.field("Piston1C", &RearArron::Piston1C);
    t.field("Piston2C", &RearArron::Piston2C);
    t.field("Det1D", &RearArron::Det1D);
    t.field("Det2D", &RearArron::Det2D);
    t.field("Det1C", &RearArron::Det1C);
    t.field("Det2C", &RearArron::Det2C);
    // Start assigns this from the component's own object, so a value set before then does not
    // last. The front parts read it through their reference to this component.
    t.field("audioF", &RearArron::audioF);

    // The latches are private members, hence the separate call. Update only reads them; the button
    // methods set and clear them, and a latch left set keeps its motion running every frame.
    t.privateField("solkaldir", &RearArron::solkaldir);
    t.privateField("solindir", &RearArron::solindir);
    t.privateField("sagkaldir", &RearArron::sagkaldir);
    t.privateField("sagindir", &RearArron::sagindir);
    t.privateField("kepceac", &RearArron::kepceac);
    t.privateField("kepcekapat", &RearArron::kepcekapat);
    t.privateField("kepcesol", &RearArron::kepcesol);
    t.privateField("kepcesag", &RearArron::kepcesag);
    t.privateField("bombirileri", &RearArron::bombirileri);
    t.privateField("bombirgeri", &RearArron::bombirgeri);
    t.privateField("bomikiileri", &RearArron::bomikiileri);
    t.privateField("bomikigeri", &RearArron::bomikigeri);
    t.privateField("bombac", &RearArron::bombac);
    t.privateField("bombkapat", &RearArron::bombkapat);
    t.privateField("arkakovaac", &RearArron::arkakovaac);
    t.privateField("arkakovakapat", &RearArron::arkakovakapat);

    // One press latches both legs, so the buttons raise or lower the stabilisers together, while
    // the keys work each leg on its own.
    t.method("arkakaldirbuton", &RearArron::arkakaldirbuton);
    t.method("arkakaldirbutondur", &RearArron::arkakaldirbutondur);
    t.method("arkaindirbuton", &RearArron::arkaindirbuton);
    t.method("arkaindirdurbuton", &RearArron::arkaindirdurbuton);
    t.method("kepcebirac", &RearArron::kepcebirac);
    t.method("kepcebiracdur", &RearArron::kepcebiracdur);
    t.method("kepcekapats", &RearArron::kepcekapats);
    t.method("kepcekapatdur", &RearArron::kepcekapatdur);
    // This one latches kepcesag, which slides the carriage toward its rear position;
    // arkakepcesabirsol latches kepcesol and slides it toward the forward one.
    t.method("arkakepcesabitsag", &RearArron::arkakepcesabitsag);
    t.method("arkakepcesabitsagdur", &RearArron::arkakepcesabitsagdur);
    t.method("arkakepcesabirsol", &RearArron::arkakepcesabirsol);
    t.method("arkakepcesabirsoldur", &RearArron::arkakepcesabirsoldur);
    t.method("bombirileriac", &RearArron::bombirileriac);
    t.method("bombirileriacdur", &RearArron::bombirileriacdur);
    t.method("bombirgeriac", &RearArron::bombirgeriac);
    t.method("bombirgeriacdur", &RearArron::bombirgeriacdur);
    t.method("bomikiileriac", &RearArron::bomikiileriac);
    t.method("bomikiileriacdur", &RearArron::bomikiileriacdur);
    t.method("bomikigeriac", &RearArron::bomikigeriac);
    t.method("bomikigeriacdur", &RearArron::bomikigeriacdur);
    // The names of a press and its release do not always match: bomkokac sets bombac and bombacdur
    // clears it, while bomkokkapat pairs with bombkokkapatdur. Hook up both of a pair, or the
    // segment keeps stepping after the button is let go.
    t.method("bomkokac", &RearArron::bomkokac);
    t.method("bombacdur", &RearArron::bombacdur);
    t.method("bomkokkapat", &RearArron::bomkokkapat);
    t.method("bombkokkapatdur", &RearArron::bombkokkapatdur);
    t.method("arkabomacs", &RearArron::arkabomacs);
    t.method("arkabomacdur", &RearArron::arkabomacdur);
    t.method("arkabomkapat", &RearArron::arkabomkapat);
    t.method("arkabomkapatdur", &RearArron::arkabomkapatdur);
    // Calling one of these by name performs a single step scaled by the current frame time, so
    // continuous motion needs a call every frame or a latch.
    t.method("RearliftupL", &RearArron::RearliftupL);
    t.method("RearliftdowenL", &RearArron::RearliftdowenL);
    t.method("RearliftupR", &RearArron::RearliftupR);
    t.method("RearliftdowenR", &RearArron::RearliftdowenR);
    t.method("Arrow0up", &RearArron::Arrow0up);
    t.method("Arrow0dowen", &RearArron::Arrow0dowen);
    t.method("Arrow1up", &RearArron::Arrow1up);
    t.method("Arrow1dowen", &RearArron::Arrow1dowen);
    t.method("Arrow2up", &RearArron::Arrow2up);
    t.method("Arrow2dowen", &RearArron::Arrow2dowen);
    t.method("Arrow3up", &RearArron::Arrow3up);
    t.method("Arrow3dowen", &RearArron::Arrow3dowen);
    t.method("Arrow4up", &RearArron::Arrow4up);
    t.method("Arrow4dowen", &RearArron::Arrow4dowen);
    t.method("Arrow5up", &RearArron::Arrow5up);
    t.method("Arrow5dowen", &RearArron::Arrow5dowen);
}

}  // namespace sw
