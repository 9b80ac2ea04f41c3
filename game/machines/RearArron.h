// RearArron: the loader-backhoe's rear backhoe — two stabiliser legs, a side-shift carriage, four
// rotating boom segments and a sliding segment — worked by key triples and held on-screen buttons,
// with its hydraulic cylinder pairs aimed after every frame. Its audio source is the machine's
// engine sound, which the front parts pitch too.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vec.h"
#include "game/shared/JointSteps.h"

namespace sw {

template <class T>
class TypeBuilder;

class RearArron : public Component {
    SW_COMPONENT(RearArron)
public:
    static void reflect(TypeBuilder<RearArron>& t);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Buttons: each press sets its latches, its partner clears them.
    void arkakaldirbuton() { solkaldir = sagkaldir = true; }
    void arkakaldirbutondur() { solkaldir = sagkaldir = false; }
    void arkaindirbuton() { sagindir = solindir = true; }
    void arkaindirdurbuton() { sagindir = solindir = false; }
    void kepcebirac() { kepceac = true; }
    void kepcebiracdur() { kepceac = false; }
    void kepcekapats() { kepcekapat = true; }
    void kepcekapatdur() { kepcekapat = false; }
    void arkakepcesabitsag() { kepcesag = true; }
    void arkakepcesabitsagdur() { kepcesag = false; }
    void arkakepcesabirsol() { kepcesol = true; }
    void arkakepcesabirsoldur() { kepcesol = false; }
    void bombirileriac() { bombirileri = true; }
    void bombirileriacdur() { bombirileri = false; }
    void bombirgeriac() { bombirgeri = true; }
    void bombirgeriacdur() { bombirgeri = false; }
    void bomikiileriac() { bomikiileri = true; }
    void bomikiileriacdur() { bomikiileri = false; }
    void bomikigeriac() { bomikigeri = true; }
    void bomikigeriacdur() { bomikigeri = false; }
    void bomkokac() { bombac = true; }
    void bombacdur() { bombac = false; }
    void bomkokkapat() { bombkapat = true; }
    void bombkokkapatdur() { bombkapat = false; }
    void arkabomacs() { arkakovaac = true; }
    void arkabomacdur() { arkakovaac = false; }
    void arkabomkapat() { arkakovakapat = true; }
    void arkabomkapatdur() { arkakovakapat = false; }

    // One frame's step of each joint: slides toward their forward ("up") or rear ("dowen") position,
    // rotations add ("up") or subtract ("dowen") the segment's speed times the frame time.
    void RearliftupL();
    void RearliftdowenL();
    void RearliftupR();
    void RearliftdowenR();
    void Arrow0up();
    void Arrow0dowen();
    void Arrow1up();
    void Arrow1dowen();
    void Arrow2up();
    void Arrow2dowen();
    void Arrow3up();
    void Arrow3dowen();
    void Arrow4up();
    void Arrow4dowen();
    void Arrow5up();
    void Arrow5dowen();

    // Stabilisers (left and right legs).
    Ref<Transform> targetA_L;
    Ref<Transform> targetB_R;
    float speed = 0.0f;  // local units per second
    KeyCode KeyFOR_L = KeyCode::None;
    KeyCode KeyAB_L = KeyCode::None;
    KeyCode KeyBAK_L = KeyCode::None;
    Vec3 forwardPos_L;
    Vec3 rearPos_L;
    KeyCode KeyFOR_R = KeyCode::None;
    KeyCode KeyAB_R = KeyCode::None;
    KeyCode KeyBAK_R = KeyCode::None;
    Vec3 forwardPos_R;
    Vec3 rearPos_R;

    // Side-shift carriage.
    Ref<Transform> arrow0;
    KeyCode KeyFOR_Arrow = KeyCode::None;
    KeyCode KeyAB_Arrow = KeyCode::None;
    KeyCode KeyBAK_Arrow = KeyCode::None;
    Vec3 forwardPos_Arrow;
    Vec3 rearPos_Arrow;
    float speedRear_Arron = 0.0f;  // local units per second

    // Rotating boom segments; speeds in degrees per second, limits and Euler vectors in degrees.
    Ref<Transform> Arrow1;
    KeyCode KeyFOR_Arrow1 = KeyCode::None;
    KeyCode KeyAB_Arrow1 = KeyCode::None;
    KeyCode KeyBAK_Arrow1 = KeyCode::None;
    float speedRear_Arrow1 = 0.0f;
    float minValue_Arrow1 = 0.0f;
    float maxValue_Arrow1 = 0.0f;
    Vec3 myRotation_Arrow1;
    RotAxis myRotAxis_Arrow1 = RotAxis::XAxis;

    Ref<Transform> Arrow2;
    KeyCode KeyFOR_Arrow2 = KeyCode::None;
    KeyCode KeyAB_Arrow2 = KeyCode::None;
    KeyCode KeyBAK_Arrow2 = KeyCode::None;
    float speedRear_Arrow2 = 0.0f;
    float minValue_Arrow2 = 0.0f;
    float maxValue_Arrow2 = 0.0f;
    Vec3 myRotation_Arrow2;
    RotAxis myRotAxis_Arrow2 = RotAxis::XAxis;

    Ref<Transform> Arrow3;
    KeyCode KeyFOR_Arrow3 = KeyCode::None;
    KeyCode KeyAB_Arrow3 = KeyCode::None;
    KeyCode KeyBAK_Arrow3 = KeyCode::None;
    float speedRear_Arrow3 = 0.0f;
    float minValue_Arrow3 = 0.0f;
    float maxValue_Arrow3 = 0.0f;
    Vec3 myRotation_Arrow3;
    RotAxis myRotAxis_Arrow3 = RotAxis::XAxis;

    Ref<Transform> Arrow4;
    KeyCode KeyFOR_Arrow4 = KeyCode::None;
    KeyCode KeyAB_Arrow4 = KeyCode::None;
    KeyCode KeyBAK_Arrow4 = KeyCode::None;
    float speedRear_Arrow4 = 0.0f;
    float minValue_Arrow4 = 0.0f;
    float maxValue_Arrow4 = 0.0f;
    Vec3 myRotation_Arrow4;
    RotAxis myRotAxis_Arrow4 = RotAxis::XAxis;

    // Sliding segment (keys only).
    Ref<Transform> arrow5;
    KeyCode KeyFOR_Arrow5 = KeyCode::None;
    KeyCode KeyAB_Arrow5 = KeyCode::None;
    KeyCode KeyBAK_Arrow5 = KeyCode::None;
    Vec3 forwardPos_Arrow5;
    Vec3 rearPos_Arrow5;
    float speedRear_Arron5 = 0.0f;  // local units per second

    // Hydraulic cylinder pairs.
    Ref<Transform> Piston1F;
    Ref<Transform> Piston2F;
    Ref<Transform> Piston1G;
    Ref<Transform> Piston2G;
    Ref<Transform> Piston1B;
    Ref<Transform> Piston2B;
    Ref<Transform> Piston1D;
    Ref<Transform> Piston2D;
    Ref<Transform> Piston1C;
    Ref<Transform> Piston2C;
    Ref<Transform> Det1D;
    Ref<Transform> Det2D;
    Ref<Transform> Det1C;
    Ref<Transform> Det2C;

    Ref<AudioSource> audioF;  // the source on this object, found at start

private:
    struct LatchedMotion;
    struct KeyedJoint;

    // One rotating step of a boom segment by sign times its speed.
    void rotateSegment(const Ref<Transform>& part, Vec3& euler, RotAxis axis, float speedDeg, float minDeg,
                       float maxDeg, float sign);

    bool solkaldir = false;
    bool solindir = false;
    bool sagkaldir = false;
    bool sagindir = false;
    bool kepceac = false;
    bool kepcekapat = false;
    bool kepcesol = false;
    bool kepcesag = false;
    bool bombirileri = false;
    bool bombirgeri = false;
    bool bomikiileri = false;
    bool bomikigeri = false;
    bool bombac = false;
    bool bombkapat = false;
    bool arkakovaac = false;
    bool arkakovakapat = false;
};

}  // namespace sw
