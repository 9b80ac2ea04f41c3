#pragma once

namespace sw {

class TypeRegistry;

// Registers the crane: controller, hook block, information panel, power switch, cargo and
// load-moment limiter. Call once at start-up, from registerGameTypes.
void registerCraneTypes(TypeRegistry& types);

}  // namespace sw
