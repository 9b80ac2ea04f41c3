#pragma once

namespace sw {

class TypeRegistry;

// Registers the audio components (AudioSource, MotionSound).
void registerAudioTypes(TypeRegistry& types);

}  // namespace sw
