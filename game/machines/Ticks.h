// Ticks: one rotating part of the loader-backhoe, turned by a key triple within its
// limits, with its hydraulic cylinder pair aimed after every frame. Uses the backhoe's engine sound.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vec.h"
#include "game/machines/RearArron.h"
#include "game/shared/JointSteps.h"

namespace sw {

template <class T>
class TypeBuilder;

class Ticks : public Component {
    SW_COMPONENT(Ticks)
public:
    static void reflect(TypeBuilder<Ticks>& t);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // One rotating step forward (adds speed * frame time) / back (subtracts it).
    void Ticksup();
    void Ticksdowen();

    Ref<Transform> Piston1A;
    Ref<Transform> Piston2A;
    KeyCode KeyFOR = KeyCode::None;
    KeyCode KeyAB = KeyCode::None;
    KeyCode KeyBAK = KeyCode::None;
    float speed = 0.0f;  // degrees per second
    float minValue = 0.0f;
    float maxValue = 0.0f;
    Vec3 myRotation;  // degrees; read from target_Ticks at start
    Ref<Transform> target_Ticks;
    RotAxis myRotAxis = RotAxis::XAxis;
    Ref<RearArron> soundR;  // whose audio source this part's motions pitch
};

}  // namespace sw
