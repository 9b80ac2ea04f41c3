/*
 * Turns a speed into a rotation of the one needle registered by Start or through reflection; until
 * one is registered, ShowSpeed changes nothing.
 */
#include "game/hud/UISpeedTractor.h"

#include "engine/core/Object.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Reflection.h"

namespace sw {

Ref<UISpeedTractor> UISpeedTractor::thisSpeed;

void UISpeedTractor::Start() { thisSpeed = this; }

float UISpeedTractor::needleAngle(float speed, float min, float max) {
    const float t = inverseLerp(min, max, speed);
    return minSpeed + (maxSpeed - minSpeed) * t;
}

void UISpeedTractor::ShowSpeed(float speed, float min, float max) {
    UISpeedTractor* readOut = thisSpeed.get();
    if (!readOut) return;
    readOut->transform().setEulerAngles({0.0f, 0.0f, needleAngle(speed, min, max)});
}

void UISpeedTractor::reflect(TypeBuilder<UISpeedTractor>& t) {
    t.property<float>("minSpeed", &UISpeedTractor::minSpeedValue, &UISpeedTractor::setMinSpeed)
        .property<float>("maxSpeed", &UISpeedTractor::maxSpeedValue, &UISpeedTractor::setMaxSpeed)
        .property<Ref<UISpeedTractor>>("thisSpeed", &UISpeedTractor::thisSpeedValue, &UISpeedTractor::setThisSpeed)
        .staticMethod("ShowSpeed", &UISpeedTractor::ShowSpeed);
}

}  // namespace sw
