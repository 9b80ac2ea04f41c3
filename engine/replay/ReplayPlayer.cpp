/*
 * Feeds each recorded frame's events to the world's input, then runs that frame with its recorded
 * time. The constructor restores the clock and latched input, so it has to come before the first
 * step(). step() raises inLastFrame_ around the final frame, which is how onFramePhase recognises
 * it.
 */
#include "engine/replay/ReplayPlayer.h"

#include "engine/core/World.h"
#include "engine/replay/EndState.h"
#include "engine/replay/ReplayTape.h"
#include "engine/store/ProgressStore.h"

namespace sw {

ReplayPlayer::ReplayPlayer(World& world, const ProgressStore& store, const Replay& replay)
    : world_(world), store_(store), replay_(replay) {
    world_.restoreClock(replay.header.clock, replay.header.fixedAccumulator);
    world_.input().restoreLatched(replay.header.input);
}

bool ReplayPlayer::step() {
    if (finished()) return false;
    feedTapeFrame(replay_, next_, world_.input());
    inLastFrame_ = next_ + 1 == replay_.frames.size();
    world_.frame(replay_.frames[next_].dt);
    inLastFrame_ = false;
    ++next_;
    // Handles endAfterFrame replays; onFramePhase handles the others from inside the last frame,
    // so one of the two sets end_.
    if (finished() && replay_.header.endAfterFrame) end_ = computeEndState(world_, store_.entries());
    return true;
}

double ReplayPlayer::gameSeconds() const { return world_.time().time() - replay_.header.clock.time; }

void ReplayPlayer::onFramePhase(FramePhase phase, World& world) {
    if (phase == FramePhase::EndOfFrame && inLastFrame_ && !replay_.header.endAfterFrame)
        end_ = computeEndState(world, store_.entries());
}

}  // namespace sw
