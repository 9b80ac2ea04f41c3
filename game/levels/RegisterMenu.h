#pragma once

namespace sw {

class TypeRegistry;

// Registers the menu's level lists and buttons. Call once at start-up, from registerGameTypes,
// after registerLoadingTypes: the lists refer to vo_SceneLoader.
void registerMenuTypes(TypeRegistry& types);

}  // namespace sw
