/*
 * Turns JSON scene and prefab text into a ScenePlan and a ScenePlan into a Scene. Planner walks
 * the JSON depth first and appends objects to one flat list in which parents, prefab roots and
 * files are referred to by index. Values that need no scene are converted on the way, while the
 * others keep a pointer into the parsed document, so the plan owns those documents. SceneBuilder
 * then walks the list in order, sets what it can at once, puts off references and event bindings,
 * and applies prefab overrides last. BuildResolver looks up the objects, components and resources
 * that such values name. Both stages stop at the first error and report it with file, JSON path
 * and message.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/core/ResourceLibrary.h"
#include "engine/core/World.h"
#include "engine/scene/JsonValue.h"
#include "engine/scene/MethodBinding.h"
#include "engine/scene/Reflection.h"

// Sections: Helpers · Planning: JSON to a scene plan · Resolving references while building · The
//           loader · Building objects from a plan.

namespace sw {

namespace {

constexpr std::string_view kPrefabExtension = ".json";

// --- Helpers ---

// Object names become path segments, so they may not hold the path separators.
bool validObjectName(std::string_view name) {
    // An empty name is refused as well, because it would leave an empty path segment.
    return !name.empty() && name.find_first_of("/:#") == std::string_view::npos;
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string keyList(std::initializer_list<std::string_view> keys) {
    // The separator depends on whether out is still empty, so {"type", "fields"} gives "type,
    // fields" with no leading comma.
    std::string out;
    for (std::string_view k : keys) out += (out.empty() ? "" : ", ") + std::string(k);
    return out;
}

// Fields of a type in declaration order, base types first.
std::vector<const FieldInfo*> orderedFields(const TypeInfo& type) {
    // The chain is collected from the type up to its root base and then read backwards. For C
    // derived from B derived from A it holds C, B, A, and the fields come out as A's, B's, C's.
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &type; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
    return out;
}

// --- Planning: JSON to a scene plan ---

class Planner {
public:
    Planner(const SceneLoader& loader, ScenePlan& plan, LoadError& error)
        : loader_(loader), plan_(plan), error_(error) {}

    // file is an index into plan_.files, and that entry must exist before this call because fail()
    // looks the name up there.
    bool planScene(const Json& doc, int file) {
        if (!doc.is_object()) return fail(file, "", std::string("expected an object with \"objects\", got ") + jsonKindName(doc));
        for (const auto& [key, value] : doc.items())
            if (key != "objects")
                return fail(file, childPath("", key), "unknown key " + inQuotes(key) + " (expected objects)");
        if (!doc.contains("objects")) return fail(file, "", "expected the key \"objects\"");
        const Json& objects = doc["objects"];
        if (!objects.is_array())
            return fail(file, "/objects", std::string("expected an array of objects, got ") + jsonKindName(objects));
        // Top-level objects have no parent and no context root, hence -1 for both. The first
        // failure ends planning, so error_ describes the earliest problem met.
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (!planObject(objects[i], childPath("/objects", i), file, -1, -1)) return false;
        return true;
    }

    // Plans j (an object or a prefab instance) under parent; paths in it start at contextRoot.
    bool planObject(const Json& j, const std::string& path, int file, int parent, int contextRoot) {
        if (!j.is_object()) return fail(file, path, std::string("expected an object, got ") + jsonKindName(j));
        if (j.contains("prefab")) return planInstance(j, path, file, parent, contextRoot);
        if (!checkKeys(j, path, file, {"name", "tag", "active", "transform", "components", "children"})) return false;
        // The check runs before the object is added, so a limit of 3 allows exactly 3 objects.
        // Objects from prefabs pass through here too and count towards the same limit.
        if (plan_.objects.size() >= loader_.limits().maxObjects)
            return fail(file, path, "the scene has more than " + std::to_string(loader_.limits().maxObjects) + " objects");

        // The object is kept by index, not by reference, because planning its children appends to
        // plan_.objects and may move the whole vector.
        const int index = static_cast<int>(plan_.objects.size());
        plan_.objects.emplace_back();
        {
            // The block ends the life of this reference before anything below can grow the vector.
            PlannedObject& o = plan_.objects.back();
            o.parent = parent;
            // A prefab's root is the object its own paths start at.
            o.source = {file, path, contextRoot < 0 && file != 0 ? index : contextRoot};
        }
        // Copied by value for the children and components below. In the scene file it stays -1; in
        // a prefab file it is the prefab root's index, which all objects written in that prefab
        // share.
        const int context = plan_.objects[static_cast<std::size_t>(index)].source.contextRoot;
        if (!readHeader(j, path, file, plan_.objects[static_cast<std::size_t>(index)], true)) return false;

        if (j.contains("components")) {
            const Json& list = j["components"];
            const std::string listPath = childPath(path, "components");
            if (!list.is_array())
                return fail(file, listPath, std::string("expected an array of components, got ") + jsonKindName(list));
            for (std::size_t i = 0; i < list.size(); ++i) {
                PlannedComponent c;
                // The index is used again after each component, and c joins the object only once
                // it has been planned completely.
                if (!planComponent(list[i], childPath(listPath, i), file, context, c)) return false;
                plan_.objects[static_cast<std::size_t>(index)].components.push_back(std::move(c));
            }
        }
        if (j.contains("children")) {
            const Json& list = j["children"];
            const std::string listPath = childPath(path, "children");
            if (!list.is_array())
                return fail(file, listPath, std::string("expected an array of objects, got ") + jsonKindName(list));
            // Children are planned after their parent has its slot, so a parent's index is lower
            // than its children's. SceneBuilder::buildObjects depends on this to find the parent
            // already built.
            for (std::size_t i = 0; i < list.size(); ++i)
                if (!planObject(list[i], childPath(listPath, i), file, index, context)) return false;
        }
        return true;
    }

private:
    // Returns false in every case so that callers can record the error and leave in one statement.
    bool fail(int file, const std::string& path, const std::string& message) {
        error_ = {plan_.files[static_cast<std::size_t>(file)], path, message};
        return false;
    }

    // Unknown keys are errors and not skipped, so a misspelled optional key such as "postion" is
    // reported instead of silently leaving the default in place.
    bool checkKeys(const Json& j, const std::string& path, int file, std::initializer_list<std::string_view> keys) {
        for (const auto& [key, value] : j.items())
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                return fail(file, childPath(path, key), "unknown key " + inQuotes(key) + " (expected " + keyList(keys) + ")");
        return true;
    }

    // name, tag, active and transform, shared by objects and prefab instances.
    bool readHeader(const Json& j, const std::string& path, int file, PlannedObject& o, bool nameRequired) {
        // Only keys that are present write to o; the rest of o keeps what it held. planInstance
        // depends on this to lay an instance's header over the prefab root's.
        if (j.contains("name")) {
            const Json& name = j["name"];
            if (!name.is_string() || !validObjectName(name.get<std::string>()))
                return fail(file, childPath(path, "name"), "expected a non-empty name without '/', ':' or '#'");
            o.name = name.get<std::string>();
        } else if (nameRequired) {
            return fail(file, path, "expected the key \"name\"");
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) return fail(file, childPath(path, "tag"), "expected a string");
            o.tag = j["tag"].get<std::string>();
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) return fail(file, childPath(path, "active"), "expected true or false");
            o.active = j["active"].get<bool>();
        }
        if (j.contains("transform")) {
            const Json& t = j["transform"];
            const std::string tPath = childPath(path, "transform");
            if (!t.is_object()) return fail(file, tPath, std::string("expected an object, got ") + jsonKindName(t));
            // Each of the three parts is optional on its own, so a transform with only "scale"
            // leaves position and rotation as they were.
            if (!checkKeys(t, tPath, file, {"position", "rotation", "scale"})) return false;
            Value v;
            if (t.contains("position")) {
                if (!convert(t["position"], FieldKind::Vec3, childPath(tPath, "position"), file, v)) return false;
                o.position = v.as<Vec3>();
            }
            if (t.contains("rotation")) {
                if (!convert(t["rotation"], FieldKind::Quat, childPath(tPath, "rotation"), file, v)) return false;
                o.rotation = v.as<Quat>();
            }
            if (t.contains("scale")) {
                if (!convert(t["scale"], FieldKind::Vec3, childPath(tPath, "scale"), file, v)) return false;
                o.scale = v.as<Vec3>();
            }
        }
        return true;
    }

    // Converts without a resolver, so it is meant for types that need nothing from a scene. The
    // sub-path from jsonToValue is appended to path, which makes the error point at the exact
    // element inside the value.
    bool convert(const Json& j, const FieldType& type, const std::string& path, int file, Value& out) {
        std::string sub, message;
        if (!jsonToValue(j, type, nullptr, out, sub, message)) return fail(file, path + sub, message);
        return true;
    }

    // Fills a planned value for member (a field or an event) of type; converts it now when it needs no scene.
    bool planValue(const TypeInfo& type, const std::string& member, const Json& j, const std::string& path, int file,
                   int context, PlannedValue& out) {
        // The source is filled in first because assign and bindEvent report later errors through
        // it.
        out.source = {file, path, context};
        // Points into the parsed document without copying it. That document must stay alive and
        // unmoved until the plan has been built.
        out.json = &j;
        // Fields are looked up before events, so a field wins if both have the same name.
        if (const FieldInfo* f = type.findField(member)) {
            if (!f->isPublic || !f->set)
                return fail(file, path, type.name + "." + member + " is private and cannot be set in a file");
            out.field = f;
            // A type that needs a resolver is left with converted unset, and SceneBuilder::assign
            // converts its JSON when the scene exists. Errors in such a value therefore appear
            // while building, not while planning.
            if (!needsResolver(f->type)) {
                if (!convert(j, f->type, path, file, out.value)) return false;
                out.converted = true;
            }
            return true;
        }
        if (const EventInfo* e = type.findEvent(member)) {
            // Only the event's name is checked here. The form of the binding, its target and its
            // arguments are checked by bindEvent.
            out.event = e;
            return true;
        }
        return fail(file, path, type.name + " has no field " + inQuotes(member));
    }

    bool planComponent(const Json& j, const std::string& path, int file, int context, PlannedComponent& out) {
        if (!j.is_object()) return fail(file, path, std::string("expected a component object, got ") + jsonKindName(j));
        if (!checkKeys(j, path, file, {"type", "fields"})) return false;
        if (!j.contains("type") || !j["type"].is_string())
            return fail(file, childPath(path, "type"), "expected the component's type name");
        const std::string typeName = j["type"].get<std::string>();
        const TypeInfo* type = loader_.types().find(typeName);
        if (!type) return fail(file, childPath(path, "type"), "unknown component type " + inQuotes(typeName));
        // buildObjects calls create without testing it, so a type without one has to be stopped
        // here.
        if (!type->create) return fail(file, childPath(path, "type"), typeName + " is abstract and cannot be added");
        out.type = type;
        out.source = {file, path, context};
        if (!j.contains("fields")) return true;
        const Json& fields = j["fields"];
        const std::string fieldsPath = childPath(path, "fields");
        if (!fields.is_object())
            return fail(file, fieldsPath, std::string("expected an object of fields, got ") + jsonKindName(fields));

        // Inherited events count too, so the whole base chain is searched.
        const bool hasEvents = [&] {
            for (const TypeInfo* t = type; t; t = t->base)
                if (!t->events.empty()) return true;
            return false;
        }();
        // Stays null unless the fields hold "args" meant for event bindings. A type without
        // events, or with its own field called "args", gets no special treatment and the key goes
        // through planValue like the others.
        const Json* bindingArgs = nullptr;
        if (hasEvents && fields.contains("args") && !type->findField("args")) {
            bindingArgs = &fields["args"];
            if (!bindingArgs->is_array())
                return fail(file, childPath(fieldsPath, "args"), "expected an array of arguments");
        }
        const std::vector<const FieldInfo*> order = orderedFields(*type);
        // Pairs each value with its rank in declaration order, since the order of keys in the file
        // must not decide the order of setter calls.
        std::vector<std::pair<std::size_t, PlannedValue>> values;
        for (const auto& [key, value] : fields.items()) {
            const std::string valuePath = childPath(fieldsPath, key);
            if (key == "args" && bindingArgs) continue;
            // "enabled" is the component's own switch unless the type declares a field of that
            // name, in which case the field takes it.
            if (key == "enabled" && !type->findField("enabled")) {
                if (!value.is_boolean()) return fail(file, valuePath, "expected true or false");
                out.enabled = value.get<bool>();
                continue;
            }
            PlannedValue v;
            if (!planValue(*type, key, value, valuePath, file, context, v)) return false;
            // Every value gets the same shared arguments, but only bindEvent reads them, and only
            // for bindings that are not written as objects.
            v.bindingArgs = bindingArgs;
            // Fields are set in declaration order, so a setter can rely on the fields before it; events after.
            const auto at = std::find(order.begin(), order.end(), v.field);
            // With 3 fields, the second declared one gets rank 1 and an event gets rank 3, behind
            // them all. Reading v.field beside std::move(v) is fine because the move itself
            // happens inside emplace_back, after the arguments are evaluated.
            values.emplace_back(v.field ? static_cast<std::size_t>(at - order.begin()) : order.size(), std::move(v));
        }
        // Events all share the last rank, so the sort has to be stable to keep them in the order
        // they were read.
        std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [rank, v] : values) out.values.push_back(std::move(v));
        return true;
    }

    bool planInstance(const Json& j, const std::string& path, int file, int parent, int contextRoot) {
        if (!checkKeys(j, path, file, {"prefab", "name", "tag", "active", "transform", "overrides"})) return false;
        const Json& prefab = j["prefab"];
        if (!prefab.is_string()) return fail(file, childPath(path, "prefab"), "expected a prefab name");
        const std::string name = prefab.get<std::string>();
        // stack_ holds the prefabs being expanded right now, so only real nesting is a cycle;
        // using one prefab twice side by side is allowed. With A and B open and A named again, the
        // message reads "A -> B -> A".
        if (std::find(stack_.begin(), stack_.end(), name) != stack_.end()) {
            std::string cycle;
            for (const std::string& s : stack_) cycle += s + " -> ";
            return fail(file, childPath(path, "prefab"), "prefab cycle: " + cycle + name);
        }
        // The size is taken before this prefab is pushed, so with a limit of 2 a prefab inside a
        // prefab still passes and a third level is refused.
        if (static_cast<int>(stack_.size()) >= loader_.limits().maxPrefabDepth)
            return fail(file, childPath(path, "prefab"),
                        "prefabs nest deeper than " + std::to_string(loader_.limits().maxPrefabDepth) + " levels");
        int prefabFile = -1;
        // A prefab is read and parsed once per plan. Further instances reuse its document and file
        // index but are planned again into objects of their own.
        if (auto cached = cache_.find(name); cached != cache_.end()) {
            prefabFile = cached->second;
        } else {
            auto doc = std::make_unique<Json>();
            std::string fileName;
            LoadError readError;
            if (!loader_.readPrefab(name, *doc, fileName, readError)) {
                // An empty error means that no prefab has this name, which is reported at the
                // instance. Otherwise the prefab was found but could not be read, and its own
                // error is passed on unchanged.
                if (readError.empty()) return fail(file, childPath(path, "prefab"), "no prefab named " + inQuotes(name));
                error_ = readError;
                return false;
            }
            // File 0 is the scene, whose document is not in the list yet, so files runs one ahead
            // of documents: the first prefab becomes file 1 with its document at position 0. The
            // two must be pushed together to keep that offset.
            prefabFile = static_cast<int>(plan_.files.size());
            plan_.files.push_back(fileName);
            plan_.documents.push_back(std::move(doc));
            cache_.emplace(name, prefabFile);
        }

        // The next object planned takes this index, and that is the prefab's root even when the
        // prefab is itself an instance of another one.
        const int root = static_cast<int>(plan_.objects.size());
        stack_.push_back(name);
        // The reference survives nested prefabs that grow plan_.documents, because the vector
        // holds pointers and the Json itself does not move.
        const Json& doc = *plan_.documents[static_cast<std::size_t>(prefabFile) - 1];
        // The prefab's paths start at its own root, whatever context the instance sits in.
        if (!planPrefabRoot(doc, prefabFile, parent)) return false;
        // Reached only on success. After a failure the whole plan is given up, so the entry left
        // on the stack no longer matters.
        stack_.pop_back();

        // The instance's own name, tag, active flag and transform replace the prefab root's.
        const PlannedObject& header = plan_.objects[static_cast<std::size_t>(root)];
        // Starts from the root's current values so that keys the instance leaves out keep them. If
        // the prefab root has position (1, 2, 3) and the instance gives only a scale, the position
        // stays (1, 2, 3). With nested instances the inner header is applied first, so the
        // outermost one wins.
        PlannedObject given;
        given.name = header.name;
        given.tag = header.tag;
        given.active = header.active;
        given.position = header.position;
        given.rotation = header.rotation;
        given.scale = header.scale;
        if (!readHeader(j, path, file, given, false)) return false;
        PlannedObject& o = plan_.objects[static_cast<std::size_t>(root)];
        o.name = given.name;
        o.tag = given.tag;
        o.active = given.active;
        o.position = given.position;
        o.rotation = given.rotation;
        o.scale = given.scale;

        // Overrides of nested instances were appended while the prefab was being planned, so those
        // of this instance come later in the list. resolve() applies them in order, which lets the
        // outer instance win over the inner one.
        if (j.contains("overrides")) {
            const Json& overrides = j["overrides"];
            const std::string oPath = childPath(path, "overrides");
            if (!overrides.is_object()) return fail(file, oPath, "expected an object of \"Path:Component.field\" keys");
            for (const auto& [key, value] : overrides.items()) {
                const std::string keyPath = childPath(oPath, key);
                MemberPath target;
                if (!parseMemberPath(key, target))
                    return fail(file, keyPath, "expected a key of the form \"Path/To/Child:Component.field\"");
                // The type and member are checked now, but whether the prefab has such an object
                // and component is found out only in resolve().
                const TypeInfo* type = loader_.types().find(target.component);
                if (!type) return fail(file, keyPath, "unknown component type " + inQuotes(target.component));
                PlannedOverride po;
                // The target path starts at the instance's root, while references inside the
                // override's value start at contextRoot, the context the instance itself was
                // written in.
                po.instanceRoot = root;
                po.childPath = target.objectPath;
                po.componentType = target.component;
                if (target.member == "enabled" && !type->findField("enabled")) {
                    if (!value.is_boolean()) return fail(file, keyPath, "expected true or false");
                    po.enabled = value.get<bool>();
                    // planValue is not called on this branch, so the source is set by hand;
                    // resolve() needs it to report a missing target.
                    po.value.source = PlanSource{file, keyPath, contextRoot};
                } else if (!planValue(*type, target.member, value, keyPath, file, contextRoot, po.value)) {
                    return false;
                }
                plan_.overrides.push_back(std::move(po));
            }
        }
        return true;
    }

    bool planPrefabRoot(const Json& doc, int prefabFile, int parent) {
        if (doc.is_object() && doc.contains("prefab")) {
            // A prefab made of another prefab: the inner instance's paths still start at this root.
            return planObject(doc, "", prefabFile, parent, static_cast<int>(plan_.objects.size()));
        }
        // With -1 and a file index that is never 0, planObject makes the new object its own
        // context root. A document that is not an object also ends up here and is rejected there.
        return planObject(doc, "", prefabFile, parent, -1);
    }

    const SceneLoader& loader_;
    ScenePlan& plan_;
    LoadError& error_;
    // Names of the prefabs being expanded, outermost first.
    std::vector<std::string> stack_;
    // Prefab name to its index in plan_.files. It lives as long as the planner, so it serves a
    // single plan.
    std::map<std::string, int, std::less<>> cache_;
};

// --- Resolving references while building ---

// Resolves references and resources while building: paths start at the scene root or at a prefab root.
class BuildResolver : public ValueResolver {
public:
    // A null contextRoot means that paths start at the scene. The resolver keeps references and
    // pointers only, so it must not outlive what it is given.
    BuildResolver(const Scene& scene, Object* contextRoot, const TypeRegistry& types, const ResourceLibrary* resources)
        : scene_(scene), root_(contextRoot), types_(types), resources_(resources) {}

    Object* findObject(const std::string& path) const {
        // An empty path names the prefab root itself. At scene level there is no single root
        // object to stand for it, so the result is null.
        if (root_) return path.empty() ? root_ : root_->find(path);
        return path.empty() ? nullptr : scene_.find(path);
    }

    Component* findComponent(Object& o, std::string_view typeName, const FieldType* type) const {
        // The first match in component order wins, so a reference cannot pick out the second of
        // two components of the same type.
        for (const auto& c : o.components()) {
            const TypeInfo* info = types_.typeOf(*c);
            // An empty name matches every component. For a registered type, isA also lets a base
            // type's name find a derived component; an unregistered one has to match by its exact
            // name.
            const bool named = typeName.empty() || (info ? info->isA(typeName) : c->typeName() == typeName);
            // Without a field type, or without a test in it, every component is accepted. Event
            // targets and overrides use this by passing null.
            const bool accepted = !type || !type->acceptsComponent || type->acceptsComponent(c.get());
            if (named && accepted) return c.get();
        }
        return nullptr;
    }

    // Expects an object that has the key "ref". Returns false with error set, and out is written
    // only on success.
    bool resolveReference(const Json& ref, const FieldType& type, Value& out, std::string& error) override {
        for (const auto& [key, value] : ref.items())
            if (key != "ref" && key != "component")
                return (error = "unknown key " + inQuotes(key) + " in a reference (expected ref, component)"), false;
        if (!ref["ref"].is_string()) return (error = "expected \"ref\" to be an object path"), false;
        const std::string path = ref["ref"].get<std::string>();
        std::string component;
        if (ref.contains("component")) {
            if (!ref["component"].is_string()) return (error = "expected \"component\" to be a type name"), false;
            component = ref["component"].get<std::string>();
        }
        Object* o = findObject(path);
        if (!o) return (error = "no object at " + inQuotes(path) + " (expected " + type.describe() + ")"), false;
        // Both kinds are stored as the object itself, so no component is searched for. A transform
        // reference may still spell out "Transform"; any other component name is an error.
        if (type.kind == FieldKind::ObjectRef || type.kind == FieldKind::TransformRef) {
            if (!component.empty() && !(type.kind == FieldKind::TransformRef && component == "Transform"))
                return (error = "expected " + type.describe() + "; it takes no \"component\""), false;
            out = Value(o);
            return true;
        }
        // Checked before the search so that a misspelled type is reported as unknown and not as
        // missing from the object.
        if (!component.empty() && !types_.find(component))
            return (error = "unknown component type " + inQuotes(component)), false;
        // Without a component name, the first component that the field type accepts is taken.
        Component* c = findComponent(*o, component, &type);
        if (!c)
            return (error = "no " + (component.empty() ? std::string(type.refType) : component) + " on " + inQuotes(path) +
                            " (expected " + type.describe() + ")"),
                   false;
        out = Value(c);
        return true;
    }

    bool resolveResource(std::string_view name, const FieldType& type, Value& out, std::string& error) override {
        // Without a library r stays null, and the message below then has no list of names.
        Resource* r = resources_ ? resources_->find(type.refType, name) : nullptr;
        if (!r || (type.acceptsResource && !type.acceptsResource(r))) {
            error = "no " + std::string(type.refType) + " named " + inQuotes(name);
            if (resources_) {
                const auto names = resources_->names(type.refType);
                std::string list;
                // At most 20 names are listed to keep the message short; with 25 resources it
                // shows 20 followed by ", ...".
                for (std::size_t i = 0; i < names.size() && i < 20; ++i) list += (i ? ", " : "") + inQuotes(names[i]);
                error += names.empty() ? " (there are none)" : " (expected one of " + list + (names.size() > 20 ? ", ..." : "") + ")";
            }
            return false;
        }
        out = Value(r);
        return true;
    }

private:
    const Scene& scene_;
    // Null when paths start at the scene.
    Object* root_;
    const TypeRegistry& types_;
    const ResourceLibrary* resources_;
};

}  // namespace

SceneLoader::SceneLoader(const TypeRegistry& types, const std::filesystem::path& prefabDir, LoadLimits limits)
    : types_(&types), limits_(limits) {
    // The error_code overloads keep file system problems from throwing. An empty or unusable
    // directory just leaves the list empty, and prefabs given as text still work.
    std::error_code ec;
    if (prefabDir.empty() || !std::filesystem::is_directory(prefabDir, ec)) return;
    // Prefab names are looked up in this list only; a name from a file never becomes a path itself.
    for (auto it = std::filesystem::recursive_directory_iterator(prefabDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != kPrefabExtension) continue;
        // A file props/Cone.json below prefabDir becomes "props/Cone". generic_string writes '/'
        // on every platform, so the same name works in scene files everywhere. If no relative path
        // can be formed, only this file is skipped, since the increment sets ec anew.
        std::filesystem::path rel = std::filesystem::relative(it->path(), prefabDir, ec);
        if (ec) continue;
        rel.replace_extension();
        prefabFiles_.emplace(rel.generic_string(), it->path());
    }
}

// A second text under the same name replaces the first.
void SceneLoader::addPrefabText(std::string name, std::string text) { prefabTexts_[std::move(name)] = std::move(text); }

// --- The loader ---

bool SceneLoader::readPrefab(std::string_view name, Json& out, std::string& fileName, LoadError& error) const {
    // Cleared first because callers tell a missing prefab from an unreadable one by whether error
    // is still empty after a false result.
    error = {};
    if (auto t = prefabTexts_.find(name); t != prefabTexts_.end()) {
        // Text has no path, so messages name it as, for example, "prefab Crane".
        fileName = "prefab " + std::string(name);
        return parseJsonText(t->second, fileName, limits_, out, error);
    }
    auto f = prefabFiles_.find(name);
    if (f == prefabFiles_.end()) return false;
    fileName = f->second.generic_string();
    return readJsonFile(f->second, fileName, limits_, out, error);
}

std::unique_ptr<ScenePlan> SceneLoader::planFile(const std::filesystem::path& file, LoadError& error) const {
    auto doc = std::make_unique<Json>();
    if (!readJsonFile(file, file.generic_string(), limits_, *doc, error)) return nullptr;
    auto plan = std::make_unique<ScenePlan>();
    // Must be in place before planning starts, since the planner refers to the scene as file 0.
    plan->files.push_back(file.generic_string());
    // While planning, documents hold the prefabs (files 1...); the scene's own goes first afterwards.
    Planner planner(*this, *plan, error);
    if (!planner.planScene(*doc, 0)) return nullptr;
    // From here on, documents and files share the same indices. Moving the unique_ptr leaves the
    // Json where it is, so the pointers the planned values hold into it stay valid, and the plan
    // now keeps it alive.
    plan->documents.insert(plan->documents.begin(), std::move(doc));
    return plan;
}

std::unique_ptr<ScenePlan> SceneLoader::planText(std::string_view text, const std::string& fileName,
                                                 LoadError& error) const {
    auto doc = std::make_unique<Json>();
    if (!parseJsonText(text, fileName, limits_, *doc, error)) return nullptr;
    auto plan = std::make_unique<ScenePlan>();
    // The same steps as in planFile, in the same order: name first, then planning, then the
    // scene's document moved to the front.
    plan->files.push_back(fileName);
    Planner planner(*this, *plan, error);
    if (!planner.planScene(*doc, 0)) return nullptr;
    plan->documents.insert(plan->documents.begin(), std::move(doc));
    return plan;
}

std::unique_ptr<Scene> SceneLoader::load(World& world, std::string sceneName, const std::filesystem::path& file,
                                         LoadError& error) const {
    auto plan = planFile(file, error);
    if (!plan) return nullptr;
    return build(world, std::move(sceneName), std::move(plan), error);
}

std::unique_ptr<Scene> SceneLoader::build(World& world, std::string sceneName, std::unique_ptr<ScenePlan> plan,
                                          LoadError& error) const {
    SceneBuilder builder(*this, std::move(plan), std::make_unique<Scene>(world, std::move(sceneName)));
    // The largest size_t asks for all objects in one go; buildObjects caps it. On failure the
    // half-built scene is destroyed together with the builder, so the caller never receives a
    // partial one.
    if (!builder.buildObjects(static_cast<std::size_t>(-1)) || !builder.resolve()) {
        error = builder.error();
        return nullptr;
    }
    return builder.takeScene();
}

SceneBuilder::SceneBuilder(const SceneLoader& loader, std::unique_ptr<ScenePlan> plan, std::unique_ptr<Scene> scene)
    : loader_(&loader), plan_(std::move(plan)), scene_(std::move(scene)) {
    // Opened before the first object is made, so that every object and component added later falls
    // inside the batch, however many slices the building takes.
    scene_->beginBatch();
    built_.reserve(plan_->objects.size());
}

// --- Building objects from a plan ---

bool SceneBuilder::fail(const PlanSource& source, const std::string& subPath, const std::string& message) {
    // The source says where the value stands and subPath which part of it failed. Once error_ is
    // set, buildObjects and resolve refuse to go on.
    error_ = {plan_->files[static_cast<std::size_t>(source.file)], source.path + subPath, message};
    return false;
}

bool SceneBuilder::assign(Component& c, const PlannedValue& v) {
    // The plan is const here, so a late conversion goes into this copy.
    Value value = v.value;
    if (!v.converted) {
        // contextRoot reads built_, so the context root must exist already. This holds even for
        // resource fields set during buildObjects, because a prefab's root is planned, and so
        // built, before the objects inside it.
        BuildResolver resolver(*scene_, contextRoot(v.source.contextRoot), loader_->types(), loader_->resources());
        std::string sub, message;
        if (!jsonToValue(*v.json, v.field->type, &resolver, value, sub, message))
            return fail(v.source, sub, message);
    }
    std::string message;
    // The setter itself can refuse a value that converted correctly, and its message is then
    // reported at the value's own path.
    if (!v.field->set(c, value, message)) return fail(v.source, "", message);
    return true;
}

bool SceneBuilder::bindEvent(Component& c, const PlannedValue& v) {
    BuildResolver resolver(*scene_, contextRoot(v.source.contextRoot), loader_->types(), loader_->resources());
    // One binding: "Path:Component.method", or {"call": ..., "args": [...]}.
    auto bindOne = [&](const Json& j, const std::string& sub) -> bool {
        const Json* target = &j;
        // A plain string binding uses the arguments written beside it in the component's fields.
        const Json* args = v.bindingArgs;
        if (j.is_object()) {
            for (const auto& [key, value] : j.items())
                if (key != "call" && key != "args")
                    return fail(v.source, childPath(sub, key), "unknown key " + inQuotes(key) + " (expected call, args)");
            if (!j.contains("call")) return fail(v.source, sub, "expected the key \"call\"");
            target = &j["call"];
            // The object form brings its own arguments or has none; it does not fall back to the
            // shared ones.
            args = j.contains("args") ? &j["args"] : nullptr;
            if (args && !args->is_array()) return fail(v.source, childPath(sub, "args"), "expected an array of arguments");
        }
        MemberPath m;
        if (!target->is_string() || !parseMemberPath(target->get<std::string>(), m))
            return fail(v.source, sub, "expected a binding \"Path:Component.method\"");
        Object* o = resolver.findObject(m.objectPath);
        if (!o) return fail(v.source, sub, "no object at " + inQuotes(m.objectPath));
        const TypeInfo* type = loader_->types().find(m.component);
        if (!type) return fail(v.source, sub, "unknown component type " + inQuotes(m.component));
        // The component found may be of a type derived from the named one, while the method is
        // looked up on the named type.
        Component* targetComponent = resolver.findComponent(*o, m.component, nullptr);
        if (!targetComponent) return fail(v.source, sub, "no " + m.component + " on " + inQuotes(m.objectPath));
        const MethodInfo* method = type->findMethod(m.member);
        if (!method) return fail(v.source, sub, m.component + " has no method " + inQuotes(m.member));
        const std::size_t given = args ? args->size() : 0;
        // The counts must match exactly: a method with 2 parameters bound with [5] fails with
        // "takes 2 argument(s), got 1". This also keeps the loop below within params.
        if (given != method->params.size())
            return fail(v.source, sub, m.component + "." + m.member + " takes " + std::to_string(method->params.size()) +
                                           " argument(s), got " + std::to_string(given));
        MethodBinding binding;
        binding.target = targetComponent;
        binding.componentType = m.component;
        binding.method = method;
        binding.log = loader_->log();
        for (std::size_t i = 0; i < given; ++i) {
            Value arg;
            std::string argSub, message;
            // Arguments can hold references, so they go through the same resolver and start at the
            // same context root as the target path. Messages count from 1, so index 0 is "argument
            // 1".
            if (!jsonToValue((*args)[i], method->params[i], &resolver, arg, argSub, message))
                return fail(v.source, sub, "argument " + std::to_string(i + 1) + argSub + ": " + message);
            binding.args.push_back(std::move(arg));
        }
        // Added only when all arguments have been converted, so a failing binding is never
        // registered half filled.
        v.event->add(c, binding);
        return true;
    };
    // Null is accepted and binds nothing.
    if (v.json->is_null()) return true;
    if (v.json->is_array()) {
        // Bindings are added in array order, and the index becomes part of the error path, such as
        // "/0" for the first.
        for (std::size_t i = 0; i < v.json->size(); ++i)
            if (!bindOne((*v.json)[i], "/" + std::to_string(i))) return false;
        return true;
    }
    return bindOne(*v.json, "");
}

bool SceneBuilder::buildObjects(std::size_t maxObjects) {
    if (!error_.empty()) return false;
    // The inner min keeps the sum from wrapping when maxObjects is the largest size_t. With 10
    // objects and 4 built, a limit of 3 gives min(10, 4 + 3) = 7, and the largest value gives
    // min(10, 4 + 10) = 10.
    const std::size_t end = std::min(plan_->objects.size(), built_.size() + std::min(maxObjects, plan_->objects.size()));
    while (built_.size() < end) {
        const PlannedObject& p = plan_->objects[built_.size()];
        // Parents come before their children in the plan, so the parent's entry in built_ is
        // already filled.
        Object* parent = p.parent < 0 ? nullptr : built_[static_cast<std::size_t>(p.parent)];
        Object& o = scene_->createObject(p.name, parent);
        // Recorded before the components are made, because a field set below may have this very
        // object as its context root.
        built_.push_back(&o);
        o.setTag(p.tag);
        o.transform().setLocalPosition(p.position);
        o.transform().setLocalRotation(p.rotation);
        o.transform().setLocalScale(p.scale);
        if (!p.active) o.setActive(false);
        for (const PlannedComponent& pc : p.components) {
            Component& c = o.addComponent(pc.type->create());
            if (!pc.enabled) c.setEnabled(false);
            for (const PlannedValue& v : pc.values) {
                // References and bindings wait until every object exists.
                if (v.event || (v.field && holdsReferences(v.field->type))) {
                    // Both pointers stay valid until resolve(): the component belongs to the
                    // scene, and the value sits in the plan, which this builder owns and does not
                    // change. Resource fields hold no references and are set at once.
                    deferred_.push_back({&c, &v});
                } else if (!assign(c, v)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool SceneBuilder::resolve() {
    // Calling this before all objects are built also returns false, but with error_ left empty, so
    // check objectsDone() first.
    if (!error_.empty() || !objectsDone()) return false;
    // Two passes over the same list: all reference fields in the scene are set before the first
    // event is bound.
    for (const Deferred& d : deferred_)
        if (d.value->field && !assign(*d.component, *d.value)) return false;
    for (const Deferred& d : deferred_)
        if (d.value->event && !bindEvent(*d.component, *d.value)) return false;
    deferred_.clear();
    // Applied last so that they replace what the prefab's own fields have set, including its
    // references.
    for (const PlannedOverride& po : plan_->overrides) {
        Object* root = built_[static_cast<std::size_t>(po.instanceRoot)];
        Object* target = po.childPath.empty() ? root : root->find(po.childPath);
        if (!target) return fail(po.value.source, "", "the prefab has no object at " + inQuotes(po.childPath));
        // Used only for findComponent, which does not look at the context root, so null is enough.
        // assign and bindEvent make their own resolver from the value's source.
        BuildResolver resolver(*scene_, nullptr, loader_->types(), loader_->resources());
        Component* c = resolver.findComponent(*target, po.componentType, nullptr);
        if (!c)
            return fail(po.value.source, "",
                        "no " + po.componentType + " on " + inQuotes(po.childPath.empty() ? root->name() : po.childPath));
        // An override holds exactly one of three things: the enabled flag, an event binding or a
        // field value. The flag is tested first because its po.value carries nothing but a source.
        if (po.enabled) c->setEnabled(*po.enabled);
        else if (po.value.event ? !bindEvent(*c, po.value) : !assign(*c, po.value)) return false;
    }
    return true;
}

Scene& activateScene(World& world, std::unique_ptr<Scene> scene) {
    // The scene joins the world before its batch is closed, so the callbacks that endBatch sets
    // off run in a scene the world already holds. The pointer is moved away here, so the returned
    // reference is the way to reach the scene afterwards.
    Scene& adopted = world.adoptScene(std::move(scene));
    adopted.endBatch();
    return adopted;
}

}  // namespace sw
