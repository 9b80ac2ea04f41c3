// Freezing the vehicle: the finish and the failing collision stop the player's body where it is.
#pragma once

namespace sw {

class World;

// Makes the rigid body of the object tagged "Player" kinematic; without such an object or body nothing happens.
void freezeTaggedPlayer(World& world);

}  // namespace sw
