// The two ends of a replay's tape: a recorder that hears what is fed to the input and closes a
// frame each time the world starts one, and a player that feeds a recorded frame back.
#pragma once

#include <cstddef>

#include "engine/replay/Replay.h"

namespace sw {

class World;

class TapeRecorder : public InputTap {
public:
    // Input fed while a frame of world runs comes from the game itself (on-screen buttons that
    // press keys) and happens again on playback, so only input fed between frames is recorded.
    explicit TapeRecorder(const World* world = nullptr) : world_(world) {}

    // Starts an empty tape; events fed from now on belong to the next frame closed.
    void clear();
    // Closes the frame that is starting: its frame time and the events fed since the last one.
    void closeFrame(float dt);
    // Events fed but not yet closed into a frame are dropped.
    void dropPending() { events_.resize(closedEvents_); }
    // Closed frames and their events are dropped; events not yet closed stay for the next frame.
    void dropClosed();
    // Makes room for this many frames without reallocating.
    void reserve(std::size_t frames) { frames_.reserve(frames); }

    [[nodiscard]] const std::vector<TapeFrame>& frames() const { return frames_; }
    [[nodiscard]] const std::vector<TapeEvent>& events() const { return events_; }
    // Moves the tape into a replay, leaving the recorder empty.
    void moveInto(Replay& replay);

    void onKey(KeyCode key, bool down) override;
    void onMouseMotion(float dxPixels, float dyPixels) override;
    void onMouseScroll(float notches) override;
    void onMouseMoveTo(Vec2 position) override;
    void onPointer(int id, Vec2 position, bool down) override;
    void onAnalogAxis(std::string_view name, float value) override;
    void onReleaseAll() override;

private:
    [[nodiscard]] bool fromGame() const;

    const World* world_;
    std::vector<TapeFrame> frames_;
    std::vector<TapeEvent> events_;
    std::size_t closedEvents_ = 0;
};

// Feeds frame i of a replay's tape into an input, as the platform fed it while recording.
void feedTapeFrame(const Replay& replay, std::size_t frame, Input& input);

}  // namespace sw
