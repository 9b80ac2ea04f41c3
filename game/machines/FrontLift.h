// FrontLift: two sliding front parts of the loader-backhoe (left and right), each moved by its own
// key triple between two local positions. Uses the backhoe's engine sound.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vec.h"
#include "game/machines/RearArron.h"

namespace sw {

template <class T>
class TypeBuilder;

class FrontLift : public Component {
    SW_COMPONENT(FrontLift)
public:
    static void reflect(TypeBuilder<FrontLift>& t);

    void Update() override;

    // One sliding step of the left / right part toward its forward ("up") or rear ("dowen") position.
    void FrontliftupL();
    void FrontliftdowenL();
    void FrontliftupR();
    void FrontliftdowenR();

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
    Ref<RearArron> soundG;  // whose audio source these motions pitch
};

}  // namespace sw
