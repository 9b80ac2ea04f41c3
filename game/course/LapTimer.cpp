/*
 * Counts laps from the gate indices handed to passed and writes the state to the texts every
 * frame. next holds the gate due, and an index that differs from it changes nothing. Gate 0 both
 * ends a lap and starts the following one, and once finished is set the timer ignores gates until
 * Restart.
 */
#include "game/course/LapTimer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/levels/LevelHelpers.h"

namespace sw {

std::string LapTimer::lapClock(float seconds) {
    // Written as a negated test so that NaN also gives the dashes.
    if (!(seconds > 0.0f)) return "--:--.--";
    // Rounding comes before the split, so 59.999 becomes 6000 hundredths and prints 01:00.00, not
    // 00:60.00. 83.456 gives 8346, printed 01:23.46.
    const long hundredths = std::lround(static_cast<double>(seconds) * 100.0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return buf;
}

float LapTimer::now() const { return static_cast<float>(time().time()); }

void LapTimer::Start() { bestLap = progressStoreOf(*this).getFloat(kBestLapKey); }

void LapTimer::Restart() {
    lap = 0;
    next = 0;
    finished = false;
    lastLap = 0.0f;
    total = 0.0f;
    newBest = false;
}

void LapTimer::passed(int index) {
    if (finished || index != next || checkpointCount < 1) return;
    // With 4 gates the order runs 0, 1, 2, 3 and back to 0.
    next = (index + 1) % checkpointCount;
    if (index != 0) return;
    const float t = now();
    // The first crossing only starts the clocks; there is no lap to time yet.
    if (lap == 0) {
        lap = 1;
        lapStart = raceStart = t;
        return;
    }
    lastLap = t - lapStart;
    // A best of 0 or less means none is stored, so the first lap completed always sets it.
    newBest = bestLap <= 0.0f || lastLap < bestLap;
    if (newBest) {
        bestLap = lastLap;
        progressStoreOf(*this).setFloat(kBestLapKey, bestLap);
    }
    if (lap >= laps) {
        finished = true;
        total = t - raceStart;
        return;
    }
    ++lap;
    // The same reading ends one lap and starts the next, so no time is lost between them.
    lapStart = t;
}

void LapTimer::Update() {
    if (Text* l = lapText.get()) l->text = "Lap " + std::to_string(std::max(lap, 1)) + " / " + std::to_string(laps);
    if (Text* c = timeText.get()) c->text = lapClock(lap == 0 ? 0.0f : finished ? total : now() - lapStart);
    if (Text* l = lastText.get()) l->text = "Last " + lapClock(lastLap);
    if (Text* b = bestText.get()) b->text = "Best " + lapClock(bestLap) + (newBest ? "  new best!" : "");
    if (Text* m = messageText.get()) {
        if (finished) m->text = "Finished: " + std::to_string(laps) + " laps in " + lapClock(total);
        else if (lap == 0) m->text = "Pick a car and drive through the start gate";
        else m->text = next == 0 ? "Next: the finish line" : "Next: checkpoint " + std::to_string(next);
    }
}

void LapTimer::reflect(TypeBuilder<LapTimer>& t) {
    t.field("checkpointCount", &LapTimer::checkpointCount)
        .field("laps", &LapTimer::laps)
        .field("lapText", &LapTimer::lapText)
        .field("timeText", &LapTimer::timeText)
        .field("lastText", &LapTimer::lastText)
        .field("bestText", &LapTimer::bestText)
        .field("messageText", &LapTimer::messageText)
        .privateField("lap", &LapTimer::lap)
        .privateField("next", &LapTimer::next)
        .privateField("finished", &LapTimer::finished)
        .privateField("lastLap", &LapTimer::lastLap)
        .privateField("bestLap", &LapTimer::bestLap)
        .privateField("total", &LapTimer::total)
        .method("passed", &LapTimer::passed)
        .method("Restart", &LapTimer::Restart);
}

}  // namespace sw
