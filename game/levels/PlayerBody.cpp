/*
 * Stops the vehicle by finding it by tag at each call, so no reference to it is kept.
 */
#include "game/levels/PlayerBody.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace sw {

void freezeTaggedPlayer(World& world) {
    Object* player = world.findWithTag("Player");
    if (!player) return;
    if (Rigidbody* body = player->getComponent<Rigidbody>()) body->setKinematic(true);
}

}  // namespace sw
