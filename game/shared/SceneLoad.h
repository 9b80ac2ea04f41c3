// Scene loading as the level components ask for it: by name, taking effect at the end of the frame.
#pragma once

#include <string_view>

namespace sw {

class World;

// Replaces the loaded scene with the scene named name at the end of this frame.
void requestSceneLoad(World& world, std::string_view name);

}  // namespace sw
