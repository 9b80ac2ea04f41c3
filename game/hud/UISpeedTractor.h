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

    // The class-wide values through any instance, for reflection (scenes, scenarios, the overlay).
    [[nodiscard]] float minSpeedValue() const { return minSpeed; }
    void setMinSpeed(float degrees) { minSpeed = degrees; }
    [[nodiscard]] float maxSpeedValue() const { return maxSpeed; }
    void setMaxSpeed(float degrees) { maxSpeed = degrees; }
    [[nodiscard]] Ref<UISpeedTractor> thisSpeedValue() const { return thisSpeed; }
    void setThisSpeed(Ref<UISpeedTractor> readOut) { thisSpeed = readOut; }

private:
    static inline float minSpeed = 117.7f;  // needle angle at the low end, degrees; class-wide
    static inline float maxSpeed = -83.3f;  // needle angle at the high end, degrees; class-wide
    // The registered read-out, class-wide; reads empty once that instance is destroyed.
    static Ref<UISpeedTractor> thisSpeed;
};

}  // namespace sw
