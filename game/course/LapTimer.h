// LapTimer: the checkpoint course's laps. Crossing the start line (checkpoint 0) starts the first
// lap; the gates must then be passed in order (a gate out of turn is ignored, and the display names
// the one due), and the start line again ends the lap. A lap quicker than the stored best becomes
// the best, kept in the progress store under "CourseBestLap" (seconds). After the last lap the
// course is finished and the total time shown; Restart starts over.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class Text;

class LapTimer : public Component {
    SW_COMPONENT(LapTimer)
public:
    static void reflect(TypeBuilder<LapTimer>& t);

    // Reads the stored best lap.
    void Start() override;
    // Shows the lap, the running lap time, the last and best laps and the gate due.
    void Update() override;

    // A driven car entered checkpoint index.
    void passed(int index);
    // Bound to the restart button: back to before the start line, the best lap kept.
    void Restart();
    // mm:ss.cc for a time in seconds; "--:--.--" for none (0 or less).
    [[nodiscard]] static std::string lapClock(float seconds);

    static constexpr const char* kBestLapKey = "CourseBestLap";

    int checkpointCount = 4;  // gates including the start line
    int laps = 3;
    Ref<Text> lapText;
    Ref<Text> timeText;
    Ref<Text> lastText;
    Ref<Text> bestText;
    Ref<Text> messageText;

private:
    [[nodiscard]] float now() const;

    int lap = 0;       // the lap being driven, 1-based; 0 before the start line
    int next = 0;      // the gate due
    bool finished = false;
    float lapStart = 0.0f;   // game time, s
    float raceStart = 0.0f;  // game time, s
    float lastLap = 0.0f;    // s, 0: none yet
    float bestLap = 0.0f;    // s, 0: none yet
    float total = 0.0f;      // s, once finished
    bool newBest = false;    // the last lap set the best
};

}  // namespace sw
