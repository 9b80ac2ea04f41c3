#pragma once

namespace sw {

class TypeRegistry;

// Registers the crane: controller, hook block, information panel, power switch, cargo,
// load-moment limiter and semi-trailer. Call once at start-up, from registerGameTypes.
void registerCraneTypes(TypeRegistry& types);

}  // namespace sw
