#pragma once

namespace sw {

class TypeRegistry;

// Registers the checkpoint course: its car, follow cameras, gates, lap timer and menu button. Call
// once at start-up, from registerGameTypes.
void registerCourseTypes(TypeRegistry& types);

}  // namespace sw
