// PadRumble: on a vehicle's body, rumbles the game controller when the vehicle hits something:
// harder for a faster impact, nothing below minSpeed. The input passes the request to every pad
// that can rumble; without one it does nothing.
#pragma once

#include "engine/core/Component.h"

namespace sw {

template <class T>
class TypeBuilder;

class PadRumble : public Component {
    SW_COMPONENT(PadRumble)
public:
    static void reflect(TypeBuilder<PadRumble>& t);

    // Asks for a rumble scaled by the impact speed.
    void OnCollisionEnter(Collision& collision) override;

    float minSpeed = 1.0f;   // m/s of closing speed below which a touch does not rumble
    float fullSpeed = 6.0f;  // m/s at which the rumble is at full strength
    float seconds = 0.3f;    // how long one impact rumbles
    // Weakest rumble of an impact just above minSpeed, so a light knock is still felt.
    static constexpr float kLightest = 0.25f;
    // The low-frequency motor runs at this share of the high one: a knock, not a roar.
    static constexpr float kLowShare = 0.6f;
};

}  // namespace sw
