// Replay: one recorded attempt at a level — where it started (scene, level, clocks, latched input,
// the progress store), every frame's time and the input fed before it, and how it ended. Playing
// the frames back into a world set up the same way reaches the same end state, because the
// simulation is deterministic for a given input and frame-time sequence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Vec.h"
#include "engine/store/StoreValue.h"

namespace sw {

enum class TapeEventKind : std::uint8_t { Key, MouseMotion, MouseScroll, MouseMoveTo, Pointer, AnalogAxis, ReleaseAll };

// One event as it was fed to the input. Fields unused by a kind stay zero.
struct TapeEvent {
    TapeEventKind kind = TapeEventKind::Key;
    std::int32_t code = 0;  // key code, pointer id, or axis index into Input::kKeyAxisNames
    Vec2 position;          // pointer / mouse position, or the motion in pixels
    float value = 0.0f;     // scroll notches or analog axis value
    bool down = false;
    friend bool operator==(const TapeEvent&, const TapeEvent&) = default;
};

// One frame: its real frame time in seconds and its events, tape.events[firstEvent, +eventCount).
struct TapeFrame {
    float dt = 0.0f;
    std::uint32_t firstEvent = 0;
    std::uint32_t eventCount = 0;
    friend bool operator==(const TapeFrame&, const TapeFrame&) = default;
};

// How an attempt ended.
enum class AttemptOutcome : std::uint8_t { Passed, Failed, Left };

// The end state a replay must reach: a digest of every active object's world pose and of the
// store, and one digest per scene root so a mismatch names where it differs.
struct EndState {
    std::uint64_t digest = 0;
    std::vector<std::pair<std::string, std::uint64_t>> roots;
    friend bool operator==(const EndState&, const EndState&) = default;
};

struct ReplayHeader {
    std::string gameVersion;   // the program's version and build, for messages
    std::string simulationId;  // a replay plays only where this matches
    std::string scene;
    std::int32_t level = -1;  // the level index the menu had chosen, or -1
    Vec2 screenSize;          // pixels; the UI lays out (and pointers hit) as they did
    ClockState clock;
    double fixedAccumulator = 0.0;
    LatchedInput input;
    StoreEntries store;  // the progress store at the start
    AttemptOutcome outcome = AttemptOutcome::Left;
    double gameSeconds = 0.0;  // scaled game time from start to end
    // The end state was taken after the last frame (the program closed), not at the end of the
    // last frame's steps (before the scene swap that ended the attempt).
    bool endAfterFrame = false;
    EndState end;
};

struct Replay {
    ReplayHeader header;
    std::vector<TapeFrame> frames;
    std::vector<TapeEvent> events;
};

// "passed", "failed" or "left".
[[nodiscard]] const char* outcomeName(AttemptOutcome outcome);

}  // namespace sw
