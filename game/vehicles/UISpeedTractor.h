// UISpeedTractor: the analogue speedometer needle. The instance that started last is the read-out
// that the class-wide ShowSpeed turns.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;

class UISpeedTractor : public Component {
    SW_COMPONENT(UISpeedTractor)
public:
    static void reflect(TypeBuilder<UISpeedTractor>& t);

    void Start() override;

    // Turns the registered needle to the angle of speed within [min, max]; does nothing when no
    // read-out is registered or the registered one is gone.
    static void ShowSpeed(float speed, float min, float max);
    // The needle angle in degrees about z for a speed within [min, max].
    [[nodiscard]] static float needleAngle(float speed, float min, float max);

private:
    static constexpr float minSpeed = 117.7f;  // needle angle at the low end, degrees
    static constexpr float maxSpeed = -83.3f;  // needle angle at the high end, degrees
    // The registered read-out, class-wide; reads empty once that instance is destroyed.
    static Ref<UISpeedTractor> thisSpeed;
};

}  // namespace sw
