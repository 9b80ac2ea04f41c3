/*
 * Checks the tagged player after the late phase of each frame and acts once per departure. An
 * enabled mission manager means the level is failed and shut down; otherwise the current scene is
 * requested again by name. The remembered scene stops the following frames from repeating this.
 */
#include "game/world/WorldBounds.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "game/levels/LevelHelpers.h"
#include "game/levels/ParkingManager.h"
#include "game/levels/PlayerBody.h"
#include "game/shared/ProgressKeys.h"
#include "game/shared/SceneLoad.h"

namespace sw {

bool WorldBounds::outside(const Vec3& p) {
    // NaN makes both comparisons below false, so without this line a broken position would count
    // as inside.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return true;
    // Height is left out of the distance, so there is no upper limit; (3000, 0, 4000) is exactly
    // 5000 away and still inside.
    return p.y < kLowestY || std::hypot(p.x, p.z) > kMaxDistance;
}

void WorldBounds::onFramePhase(FramePhase phase, World& world) {
    if (phase != FramePhase::AfterLate) return;
    Object* player = world.findWithTag("Player");
    if (!player || !outside(player->transform().position())) {
        handled_ = nullptr;
        return;
    }
    Scene* scene = &player->scene();
    if (scene == handled_) return;
    // Stored before acting, so a vehicle left lying outside adds one failure, not one per frame.
    handled_ = scene;
    ++departures_;
    const Vec3 p = player->transform().position();
    char where[96];
    std::snprintf(where, sizeof where, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    ParkingManager* manager = world.findFirst<ParkingManager>();
    if (manager && manager->enabled()) {
        world.log().warning("the player's vehicle left the world at " + std::string(where) + "; the level fails");
        setActiveIfSet(manager->FailedMenu, true);
        setActiveIfSet(manager->Controller, false);
        freezeTaggedPlayer(world);
        if (ProgressStore* store = world.service<ProgressStore>()) addStoredInt(*store, kTotalFailedKey, 1);
        manager->shutDown();
        return;
    }
    world.log().warning("the player's vehicle left the world at " + std::string(where) + "; the scene starts again");
    requestSceneLoad(world, scene->name());
}

}  // namespace sw
