/*
 * Adds the notice panel's component type to the given registry.
 */
#include "game/notice/RegisterNotice.h"

#include "engine/scene/Reflection.h"
#include "game/notice/MenuNotice.h"

namespace sw {

void registerNoticeTypes(TypeRegistry& types) { types.add<MenuNotice>(); }

}  // namespace sw
