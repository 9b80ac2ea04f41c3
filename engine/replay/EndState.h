// The end state of a run, as a replay checks it: a digest of every active object's name, world
// position and rotation (exact bits), and of every key of the progress store.
#pragma once

#include "engine/replay/Replay.h"

namespace sw {

class World;

// The end state of the world's loaded scenes and the store entries, now.
[[nodiscard]] EndState computeEndState(const World& world, const StoreEntries& store);

// "" when a and b match; else a sentence naming where they first differ (a scene root, or the store).
[[nodiscard]] std::string describeEndStateDifference(const EndState& recorded, const EndState& replayed);

}  // namespace sw
