// Trailer2: the three covers of a trailer (left side, right side, back), swung open and shut together
// and silently by the key openTrailer of the key map.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"

namespace sw {

template <class T>
class TypeBuilder;
class KeyController;

class Trailer2 : public Component {
    SW_COMPONENT(Trailer2)
public:
    static void reflect(TypeBuilder<Trailer2>& t);

    // Targets from the covers' current orientations.
    void Start() override;
    // The key, then every cover one frame toward its target.
    void Update() override;

    Ref<KeyController> keyControllerScript;
    Ref<Transform> cover0;  // left cover
    Ref<Transform> cover1;  // right cover
    Ref<Transform> cover2;  // back cover
    float angelFB_coverLeft = 0.0f;   // swing angles, degrees
    float angelFB_coverRight = 0.0f;
    float angelFB_coverBack = 0.0f;

private:
    float smooth = 0.3f;  // smoothing, shared by the three covers
    Quat tRotation_coverLeft;
    Quat tRotation_coverRight;
    Quat tRotation_coverBack;
    bool a = true;  // the covers' targets are their starting orientations
};

}  // namespace sw
