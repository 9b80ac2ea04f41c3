#include "game/levels/TimeDown.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"
#include "game/levels/LevelHelpers.h"
#include "game/levels/ParkingManager.h"

namespace sw {

void TimeDown::Update() {
    if (seconds <= 0.0f) {
        seconds = 59.0f;
        if (minutes >= 1.0f) {
            minutes -= 1.0f;
        } else {
            seconds = 0.0f;
            minutes = 0.0f;
            setTextIfSet(_text, flooredInt(minutes) + ":0" + flooredInt(seconds));
        }
    } else {
        seconds -= time().deltaTime();
        setTextIfSet(_text, plainDecimal(minutes) + ":" + flooredInt(std::max(0.0f, seconds)));
    }
    if (minutes <= 0.0f && seconds <= 0.0f) {
        if (ParkingManager* manager = gameObject().getComponent<ParkingManager>()) manager->TimeFailed();
        // The failure is reported once; the countdown ends with it.
        setEnabled(false);
    }
}

void TimeDown::reflect(TypeBuilder<TimeDown>& t) {
    t.field("_text", &TimeDown::_text).field("seconds", &TimeDown::seconds).field("minutes", &TimeDown::minutes);
}

}  // namespace sw
