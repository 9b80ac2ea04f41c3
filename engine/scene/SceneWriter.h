// SceneWriter: writes a scene back in the file format the loader reads, so a scene round-trips
// through its file. Prefab instances are written expanded; button bindings made by the loader
// are written back as bindings; handlers added in code are not part of a file and are left out.
#pragma once

#include <filesystem>
#include <string>

#include "engine/scene/JsonFile.h"

namespace sw {

class Scene;
class Object;
class TypeRegistry;

// The scene as a document {"objects": [...]}, every public field of every component written.
[[nodiscard]] Json saveScene(const Scene& scene, const TypeRegistry& types);
// One object and everything below it, as in a scene's "objects" list.
[[nodiscard]] Json saveObject(const Object& object, const TypeRegistry& types);
// Writes saveScene's document to file, indented; false with a message on failure.
bool writeSceneFile(const Scene& scene, const TypeRegistry& types, const std::filesystem::path& file,
                    std::string& error);

}  // namespace sw
