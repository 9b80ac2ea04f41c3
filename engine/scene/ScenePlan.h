// ScenePlan: a scene or prefab file read, checked against the registered types and expanded
// (prefabs inlined, overrides gathered), but with no engine object made yet. Planning touches no
// scene, so it may run on a worker thread; building the plan into a scene happens on the main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/Reflection.h"

namespace sw {

// Where in which file a piece of the plan came from, for messages; and which object its paths start at.
struct PlanSource {
    int file = 0;          // index into ScenePlan::files
    std::string path;      // JSON pointer inside that file
    int contextRoot = -1;  // object whose descendants paths name (a prefab root), -1 for the scene root
};

// One value for a field or event as written in a file.
struct PlannedValue {
    const FieldInfo* field = nullptr;  // a field, or
    const EventInfo* event = nullptr;  // an event taking method bindings
    const Json* json = nullptr;
    const Json* bindingArgs = nullptr;  // the "args" beside event bindings given as plain strings
    Value value;                        // the value, when it could be converted while planning
    bool converted = false;
    PlanSource source;
};

struct PlannedComponent {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<PlannedValue> values;  // in the type's field order
    PlanSource source;
};

struct PlannedObject {
    int parent = -1;  // index of the parent object in ScenePlan::objects, -1 for a root
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
    std::vector<PlannedComponent> components;
    PlanSource source;
};

// A prefab instance's "Path/To/Child:Component.field" value, applied once every object exists.
struct PlannedOverride {
    int instanceRoot = -1;  // the object the prefab instance made
    std::string childPath;  // below instanceRoot; empty for the root itself
    std::string componentType;
    PlannedValue value;
    std::optional<bool> enabled;  // set instead of value when the override is the component's "enabled"
};

struct ScenePlan {
    std::vector<std::string> files;               // names of the files the plan was read from
    std::vector<std::unique_ptr<Json>> documents;  // the parsed files; planned values point into them
    std::vector<PlannedObject> objects;            // parents before their children
    std::vector<PlannedOverride> overrides;        // inner prefabs' overrides before outer ones
};

}  // namespace sw
