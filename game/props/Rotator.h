// Rotator: spins its object about its own axes at dir * speed degrees per second (menu props).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;

class Rotator : public Component {
    SW_COMPONENT(Rotator)
public:
    static void reflect(TypeBuilder<Rotator>& t);

    void Start() override;
    void Update() override;

    Vec3 dir;
    float speed = 100.0f;

private:
    Ref<Transform> target;
};

}  // namespace sw
