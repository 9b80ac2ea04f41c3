// SpeedReadout: the speed line of the driving modes' HUD, "12 km/h", from a vehicle body's speed.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class Rigidbody;
class Text;

class SpeedReadout : public Component {
    SW_COMPONENT(SpeedReadout)
public:
    static void reflect(TypeBuilder<SpeedReadout>& t);

    // Writes the body's speed into the label (only when the whole km/h change).
    void Update() override;

    // The line shown for a speed in metres per second.
    [[nodiscard]] static std::string line(float metresPerSecond);

    Ref<Rigidbody> body;  // the vehicle
    Ref<Text> label;      // where the line goes

private:
    int shown = -1;  // km/h last written, -1 before the first frame
};

}  // namespace sw
