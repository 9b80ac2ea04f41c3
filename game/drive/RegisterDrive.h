#pragma once

namespace sw {

class TypeRegistry;

// Registers the drive controllers of the truck, the crane carrier and the loader-backhoe. Call once
// at start-up, from registerGameTypes.
void registerDriveTypes(TypeRegistry& types);

}  // namespace sw
