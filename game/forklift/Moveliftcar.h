// Moveliftcar: raises and lowers the forklift's fork carriage (or any part the scene names) in a
// straight line between two local positions, from two keys and two held on-screen buttons.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;

class Moveliftcar : public Component {
    SW_COMPONENT(Moveliftcar)
public:
    static void reflect(TypeBuilder<Moveliftcar>& t);

    void Start() override;
    void Update() override;

    // Lower button pressed / released.
    void indirbuton() { pressing = true; }
    void indirbutondur() { pressing = false; }
    // Raise button pressed / released.
    void kaldirbuton() { presiki = true; }
    void kaldirbutondur() { presiki = false; }

    Ref<Transform> target;
    float speed = 0.0f;  // local units per second
    KeyCode Key1 = KeyCode::None;  // held: lower
    KeyCode Key2 = KeyCode::None;  // held: raise
    Vec3 forwardPos;  // reached by lowering
    Vec3 rearPos;     // reached by raising
    Ref<AudioSource> audioF;  // the source on this object, found at start; not played here

private:
    void indir();
    void kaldir();

    bool pressing = false;
    bool presiki = false;
};

}  // namespace sw
