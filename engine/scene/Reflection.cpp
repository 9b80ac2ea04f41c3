/*
 * Gives by-name access to components and supplies the lookups and messages behind it. readField,
 * writeField and callMethod share one path: the component's typeName() selects a TypeInfo in the
 * registry, the member is searched for there and then in its bases, and the function stored at
 * registration does the typed work. Each step that fails returns false with the reason in error,
 * and the outer layers prefix the type and member name.
 */
#include "engine/scene/Reflection.h"

namespace sw {

std::string FieldType::describe() const {
    switch (kind) {
        case FieldKind::Bool: return "true or false";
        case FieldKind::Int: return "a whole number";
        case FieldKind::Float: return "a number";
        case FieldKind::String: return "a string";
        case FieldKind::Vec2: return "a 2-vector [x, y]";
        case FieldKind::Vec3: return "a 3-vector [x, y, z]";
        case FieldKind::Quat: return "Euler angles [x, y, z] or a quaternion [x, y, z, w]";
        case FieldKind::Color: return "a colour [r, g, b, a] of 0-255 values or \"#rrggbbaa\"";
        case FieldKind::Key: return "a key name such as \"LeftShift\" or a key code number";
        case FieldKind::Enum: {
            std::string out = "one of";
            for (const char* n : enumNames) out += std::string(" \"") + n + "\"";
            return out;
        }
        case FieldKind::ObjectRef: return "a reference to an object";
        case FieldKind::TransformRef: return "a reference to a transform";
        case FieldKind::ComponentRef: return "a reference to a " + std::string(refType);
        case FieldKind::Resource: return "the name of a " + std::string(refType);
        case FieldKind::List:
            // A fixedSize of 0 means any length. The element describes itself recursively, so a
            // Rect field, four floats, reads "a list of 4 of a number".
            return (fixedSize ? "a list of " + std::to_string(fixedSize) + " of " : std::string("a list of ")) +
                   (element ? element->describe() : std::string("values"));
    }
    return "a value";
}

// Leaves out untouched on failure. Only a string or a value held as an integer is accepted; a
// number held as a double ends at the last error.
bool ValueTraits<KeyCode>::fromValue(const Value& v, KeyCode& out, std::string& error) {
    if (v.is<std::string>()) {
        if (auto k = keyFromName(v.as<std::string>())) return (out = *k), true;
        error = "unknown key name \"" + v.as<std::string>() + "\"";
        return false;
    }
    if (v.is<std::int64_t>()) {
        if (auto k = keyFromNumber(v.as<std::int64_t>())) return (out = *k), true;
        error = "no key has the code " + std::to_string(v.as<std::int64_t>());
        return false;
    }
    error = "expected a key name or key code, got " + std::string(v.kindName());
    return false;
}

const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    // Searches the most derived type first, so its field hides a base field of the same name. The
    // result points into the type's fields vector, so adding fields there can invalidate it.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view methodName) const {
    // Matches on name alone, ignoring parameters: of two overloads registered under one name in a
    // type, the first is always returned.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == methodName) return &m;
    return nullptr;
}

const EventInfo* TypeInfo::findEvent(std::string_view eventName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const EventInfo& e : t->events)
            if (e.name == eventName) return &e;
    return nullptr;
}

bool TypeInfo::isA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->name == typeName) return true;
    return false;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    // The map's std::less<> comparator allows a string_view lookup without building a std::string.
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::typeNames() const {
    std::vector<std::string> out;
    // Names come out in the map's sorted order, not in order of registration.
    for (const auto& [name, info] : types_) out.push_back(name);
    return out;
}

TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    assert(!find(info->name) && "a component type is registered twice");
    // The TypeInfo lives on the heap, so this reference, like the base pointers held by derived
    // types, stays valid when the unique_ptr moves into the map.
    TypeInfo& ref = *info;
    std::string name = info->name;
    types_.emplace(std::move(name), std::move(info));
    return ref;
}

bool readField(const TypeRegistry& types, const Component& c, std::string_view field, Value& out, std::string& error) {
    const TypeInfo* t = types.typeOf(c);
    if (!t) return (error = "the type " + std::string(c.typeName()) + " is not registered"), false;
    const FieldInfo* f = t->findField(field);
    if (!f) return (error = std::string(c.typeName()) + " has no field '" + std::string(field) + "'"), false;
    // isPublic is not consulted, so private fields can be read too.
    out = f->get(c);
    return true;
}

bool writeField(const TypeRegistry& types, Component& c, std::string_view field, const Value& value, std::string& error) {
    const TypeInfo* t = types.typeOf(c);
    if (!t) return (error = "the type " + std::string(c.typeName()) + " is not registered"), false;
    const FieldInfo* f = t->findField(field);
    if (!f) return (error = std::string(c.typeName()) + " has no field '" + std::string(field) + "'"), false;
    // Both tests matter: a privateField does carry a set function and is stopped by isPublic,
    // while a property without a setter has no function to call.
    if (!f->isPublic || !f->set)
        return (error = std::string(c.typeName()) + "." + std::string(field) + " is private and cannot be set"), false;
    if (!f->set(c, value, error)) {
        // Adds the location to the converter's message: 3.5 written to an int field "count" of a
        // type "Door" gives "Door.count: expected a whole number, got 3.500000".
        error = std::string(c.typeName()) + "." + std::string(field) + ": " + error;
        return false;
    }
    return true;
}

bool callMethod(const TypeRegistry& types, Component& c, std::string_view method, std::span<const Value> args,
                Value& result, std::string& error) {
    const TypeInfo* t = types.typeOf(c);
    if (!t) return (error = "the type " + std::string(c.typeName()) + " is not registered"), false;
    const MethodInfo* m = t->findMethod(method);
    if (!m) return (error = std::string(c.typeName()) + " has no method '" + std::string(method) + "'"), false;
    // The argument count and every conversion are checked before the method runs, so a false
    // return means it was not called. Class-wide methods ignore the instance passed here.
    if (!m->invoke(&c, args, result, error)) {
        error = std::string(c.typeName()) + "." + std::string(method) + ": " + error;
        return false;
    }
    return true;
}

}  // namespace sw
