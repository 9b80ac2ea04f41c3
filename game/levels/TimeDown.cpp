/*
 * Counts its own minutes and seconds down once per frame through the shared countdownTick, which
 * also gets the label and its formatter. A true result ends the countdown.
 */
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
    // Seconds are floored and not padded: 5.8 shows as 5.
    const auto shown = [](float m, float sec) { return plainDecimal(m) + ":" + flooredInt(sec); };
    if (countdownTick(minutes, seconds, time().deltaTime(), _text, shown)) {
        // The countdown also ends when this object has no manager.
        if (ParkingManager* manager = gameObject().getComponent<ParkingManager>()) manager->TimeFailed();
        // The failure is reported once; the countdown ends with it.
        setEnabled(false);
    }
}

void TimeDown::reflect(TypeBuilder<TimeDown>& t) {
    t.field("_text", &TimeDown::_text).field("seconds", &TimeDown::seconds).field("minutes", &TimeDown::minutes);
}

}  // namespace sw
