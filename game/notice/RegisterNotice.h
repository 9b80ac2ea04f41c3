#pragma once

namespace sw {

class TypeRegistry;

// Registers the main menu's notice panel. Call once at start-up, from registerGameTypes.
void registerNoticeTypes(TypeRegistry& types);

}  // namespace sw
