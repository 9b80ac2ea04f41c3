// FrontBucket: one rotating front part of the loader-backhoe, turned by a key triple within its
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

class FrontBucket : public Component {
    SW_COMPONENT(FrontBucket)
public:
    static void reflect(TypeBuilder<FrontBucket>& t);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // One rotating step forward (adds speed * frame time) / back (subtracts it).
    void Frontbucketfor();
    void Frontbucketrea();

    Ref<Transform> Pis1T;
    Ref<Transform> Pis2T;
    KeyCode KeyFOR = KeyCode::None;
    KeyCode KeyAB = KeyCode::None;
    KeyCode KeyBAK = KeyCode::None;
    float speed = 0.0f;  // degrees per second
    float minValue = 0.0f;
    float maxValue = 0.0f;
    Vec3 myRotation;  // degrees; read from target at start
    Ref<Transform> target;
    RotAxis myRotAxis = RotAxis::XAxis;
    Ref<RearArron> soundT;  // whose audio source this part's motions pitch
};

}  // namespace sw
