#pragma once

namespace sw {

class TypeRegistry;

// Registers the replay button. Call once at start-up, from registerGameTypes.
void registerReplaysTypes(TypeRegistry& types);

}  // namespace sw
