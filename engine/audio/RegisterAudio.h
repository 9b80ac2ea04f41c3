#pragma once

namespace sw {

class TypeRegistry;

// Registers the audio components (AudioSource).
void registerAudioTypes(TypeRegistry& types);

}  // namespace sw
