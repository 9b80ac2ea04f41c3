// CollisionItemCar: a parked car as an obstacle. Counts hits like CollisionItem, and each counted
// hit also starts its alarm lights blinking and plays the car's own alarm source.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/levels/CollisionItem.h"

namespace sw {

class Light;

class CollisionItemCar : public CollisionItem {
    SW_COMPONENT(CollisionItemCar)
public:
    static void reflect(TypeBuilder<CollisionItemCar>& t);

    std::vector<Ref<Light>> AlarmLights;
    float AlarmDelay = 1.0f;  // seconds between toggles of the alarm lights

protected:
    void onCountedHit() override;

private:
    Sequence AlarmLightsBlink();
};

}  // namespace sw
