/*
 * Turns live objects into JSON by walking the tree from the scene's roots. saveObject writes one
 * object and calls itself for the children, while saveFields uses the registered type information
 * to read each component's fields and event bindings. Values equal to the defaults for tag, active
 * state and transform are left out, as are empty lists, so a plain object comes out as little more
 * than its name.
 */
#include "engine/scene/SceneWriter.h"

#include <fstream>

#include "engine/core/Scene.h"
#include "engine/scene/JsonValue.h"
#include "engine/scene/MethodBinding.h"
#include "engine/scene/Reflection.h"

namespace sw {

namespace {

Json saveVec3(Vec3 v) { return valueToJson(Value(v), FieldType(FieldKind::Vec3)); }

// The base type goes first, so inherited fields land in the same JSON object and a derived field
// of the same name overwrites the base one. A field without a setter is skipped, since a loader
// could not assign it.
void saveFields(const TypeInfo& type, const Component& c, Json& fields) {
    if (type.base) saveFields(*type.base, c, fields);
    for (const FieldInfo& f : type.fields)
        if (f.isPublic && f.set) fields[f.name] = valueToJson(f.get(c), f.type);
    for (const EventInfo& e : type.events) {
        Json bindings = Json::array();
        for (const EventInfo::Handler& h : e.handlers(c)) {
            // target() gives null when the handler holds some other callable, such as a lambda,
            // and those have no name to write.
            const MethodBinding* b = h.target<MethodBinding>();
            if (!b || !b->target || !b->method) continue;
            // An object with path A/B, component type Door and method open give "A/B:Door.open".
            Json entry{{"call", b->target->gameObject().path() + ":" + b->componentType + "." + b->method->name}};
            if (!b->args.empty()) {
                Json args = Json::array();
                // The parameter list supplies the type each argument is written as, so arguments
                // beyond it are dropped: three arguments for two parameters write two.
                for (std::size_t i = 0; i < b->args.size() && i < b->method->params.size(); ++i)
                    args.push_back(valueToJson(b->args[i], b->method->params[i]));
                entry["args"] = std::move(args);
            }
            bindings.push_back(std::move(entry));
        }
        if (!bindings.empty()) fields[e.name] = std::move(bindings);
    }
}

}  // namespace

Json saveObject(const Object& object, const TypeRegistry& types) {
    Json out{{"name", object.name()}};
    // The omitted values match what a PlannedObject starts with, such as "Untagged", active and a
    // scale of one. Changing a default there means changing the test here, or files would read
    // back differently.
    if (object.tag() != "Untagged") out["tag"] = object.tag();
    if (!object.activeSelf()) out["active"] = false;
    const Transform& t = object.transform();
    Json transform = Json::object();
    if (t.localPosition() != Vec3::zero()) transform["position"] = saveVec3(t.localPosition());
    if (!(t.localRotation() == Quat::identity()))
        transform["rotation"] = valueToJson(Value(t.localRotation()), FieldType(FieldKind::Quat));
    if (t.localScale() != Vec3::one()) transform["scale"] = saveVec3(t.localScale());
    if (!transform.empty()) out["transform"] = std::move(transform);

    Json components = Json::array();
    for (const auto& c : object.components()) {
        const TypeInfo* type = types.typeOf(*c);
        if (!type) continue;  // not registered: it cannot be read back either
        Json entry{{"type", type->name}};
        Json fields = Json::object();
        if (!c->enabled()) fields["enabled"] = false;
        saveFields(*type, *c, fields);
        if (!fields.empty()) entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    if (!components.empty()) out["components"] = std::move(components);

    Json children = Json::array();
    // An object waiting to be destroyed is left out together with everything below it.
    for (const auto& child : object.children())
        if (!child->destroyRequested()) children.push_back(saveObject(*child, types));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

Json saveScene(const Scene& scene, const TypeRegistry& types) {
    Json objects = Json::array();
    for (const auto& root : scene.roots())
        if (!root->destroyRequested()) objects.push_back(saveObject(*root, types));
    return Json{{"objects", std::move(objects)}};
}

bool writeSceneFile(const Scene& scene, const TypeRegistry& types, const std::filesystem::path& file,
                    std::string& error) {
    // Binary mode keeps the line ends as '\n' on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return (error = "cannot write " + file.generic_string()), false;
    out << saveScene(scene, types).dump(2) << '\n';
    if (!out) return (error = "cannot write " + file.generic_string()), false;
    return true;
}

}  // namespace sw
