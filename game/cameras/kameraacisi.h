// kameraacisi: copies the camera-distance slider's value into the follow distance of the truck's
// and the crane's chase cameras, every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class ChaseCamera;

class kameraacisi : public Component {
    SW_COMPONENT(kameraacisi)
public:
    static void reflect(TypeBuilder<kameraacisi>& t);

    void Update() override;
    // Bound to the slider's value change: the follow distance to apply from now on.
    void setvolume(float vol) { deger = vol; }

    Ref<ChaseCamera> kamerakamyon;
    Ref<ChaseCamera> kameravinc;

private:
    float deger = 8.0f;
};

}  // namespace sw
