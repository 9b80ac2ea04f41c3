/*
 * Derives the shown time each frame from the clock and the stored start, rather than summing frame
 * times, so no rounding error builds up.
 */
#include "game/levels/Timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"

namespace sw {

// The qualifier is needed because the field named time hides the inherited function.
void Timer::Start() { starttime = static_cast<float>(Component::time().time()); }

void Timer::Update() {
    timecount = static_cast<float>(Component::time().time()) - starttime;
    // For 67.5 seconds this gives minutes 1, seconds 7 and fraction 50. Minutes do not wrap at 60.
    minutes = static_cast<int>(std::floor(timecount / 60.0f));
    seconds = static_cast<int>(std::floor(std::fmod(timecount, 60.0f)));
    fraction = static_cast<int>(std::floor(std::fmod(timecount * 100.0f, 100.0f)));
    if (Text* label = timerLabel.get()) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%02d : %02d : %02d", minutes, seconds, fraction);
        label->text.assign(buffer);
    }
}

void Timer::reflect(TypeBuilder<Timer>& t) {
    t.field("timerLabel", &Timer::timerLabel)
        .privateField("timecount", &Timer::timecount)
        .privateField("time", &Timer::time)
        .privateField("starttime", &Timer::starttime)
        .privateField("fraction", &Timer::fraction)
        .privateField("minutes", &Timer::minutes)
        .privateField("seconds", &Timer::seconds);
}

}  // namespace sw
