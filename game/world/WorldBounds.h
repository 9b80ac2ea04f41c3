// WorldBounds: keeps the player's vehicle inside the world. Once a frame it looks at the object
// tagged "Player"; when that has fallen below kLowestY (off the ground's edge, through a gap) or
// gone further than kMaxDistance from the origin, the level fails as on the failing collision
// (failure menu, "TotalFailed" + 1, the vehicle frozen, the mission manager stopped), or, with no
// running mission manager, the scene is opened afresh. Registered on the world by the program.
#pragma once

#include "engine/core/FramePhase.h"
#include "engine/math/Vec.h"

namespace sw {

class Scene;
class World;

class WorldBounds : public WorldService {
public:
    // The lowest point of every site is a few metres below ground level; this is well below any of them.
    static constexpr float kLowestY = -50.0f;
    // Every site lies within a few hundred metres of the origin.
    static constexpr float kMaxDistance = 5000.0f;

    // True when a point is outside the world.
    [[nodiscard]] static bool outside(const Vec3& p);

    void onFramePhase(FramePhase phase, World& world) override;

    // How many times a vehicle left the world (for tests and the log).
    [[nodiscard]] int departures() const { return departures_; }

private:
    const Scene* handled_ = nullptr;  // the scene whose departure is dealt with, until a player is inside again
    int departures_ = 0;
};

}  // namespace sw
