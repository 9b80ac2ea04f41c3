#include "game/profile/RegisterProfile.h"

#include "engine/scene/Reflection.h"
#include "game/profile/ProfileBadge.h"
#include "game/profile/Statistics.h"
#include "game/profile/Submit.h"

namespace sw {

// Registers the profile form, the menu's profile line and the statistics screen.
void registerProfileTypes(TypeRegistry& types) {
    types.add<ProfileBadge>();
    types.add<Submit>();
    types.add<Statistics>();
}

}  // namespace sw
