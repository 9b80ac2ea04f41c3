// ReplayPlayer: plays a replay's tape into a world that has loaded the replay's scene from its
// recorded store: restores the clocks and latched input first, then each frame feeds the recorded
// events and steps the recorded frame time. Registered on the world, it takes the end state at
// the end of the last frame, before any scene swap that frame asked for.
#pragma once

#include <optional>

#include "engine/core/FramePhase.h"
#include "engine/replay/Replay.h"

namespace sw {

class ProgressStore;
class World;

class ReplayPlayer : public WorldService {
public:
    // The replay, store and world must outlive the player. Restores the start state at once.
    ReplayPlayer(World& world, const ProgressStore& store, const Replay& replay);

    // Plays the next frame; false once every frame has been played.
    bool step();
    [[nodiscard]] std::size_t frame() const { return next_; }
    [[nodiscard]] std::size_t frameCount() const { return replay_.frames.size(); }
    [[nodiscard]] bool finished() const { return next_ >= replay_.frames.size(); }
    // Real seconds the next frame lasted when recorded (0 once finished).
    [[nodiscard]] float nextFrameSeconds() const { return finished() ? 0.0f : replay_.frames[next_].dt; }
    // Scaled game seconds played since the start.
    [[nodiscard]] double gameSeconds() const;
    // The end state, once the last frame has run.
    [[nodiscard]] const std::optional<EndState>& endState() const { return end_; }

    void onFramePhase(FramePhase phase, World& world) override;

private:
    World& world_;
    const ProgressStore& store_;
    const Replay& replay_;
    std::size_t next_ = 0;
    bool inLastFrame_ = false;
    std::optional<EndState> end_;
};

}  // namespace sw
