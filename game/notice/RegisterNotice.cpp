#include "engine/scene/Reflection.h"
#include "game/notice/MenuNotice.h"

namespace sw {

// Registers the main menu's notice panel.
void registerNoticeTypes(TypeRegistry& types) { types.add<MenuNotice>(); }

}  // namespace sw
