// Field and method reflection: every component type registers its fields (readable by name,
// public ones settable) and its named operations (callable by name with arguments). Scene files,
// scenarios, button bindings and the developer overlay all reach components through this.
//
//   void CraneController::reflect(TypeBuilder<CraneController>& t) {
//       t.field("speedRotationCrane", &CraneController::speedRotationCrane);
//       t.privateField("stopHook", &CraneController::stopHook);
//       t.method("ayakgenisac", &CraneController::ayakgenisac);
//   }
//   registry.add<CraneController>();
#pragma once

#include <array>
#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Resource.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Rect.h"
#include "engine/scene/Value.h"

namespace sw {

enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Quat, Color, Enum, Key, ObjectRef, TransformRef,
                       ComponentRef, Resource, List };

// Names of an enumeration's values in order, for enums used as fields: specialise for each.
//   template <> struct EnumNames<LoadingType> { static constexpr std::array names{"Async", "Fake"}; };
template <class E>
struct EnumNames;

struct FieldType {
    FieldType() = default;
    FieldType(FieldKind k) : kind(k) {}

    FieldKind kind = FieldKind::Int;
    std::string_view refType;                          // component or resource type, for references
    bool (*acceptsComponent)(const Component*) = nullptr;
    bool (*acceptsResource)(const Resource*) = nullptr;
    std::span<const char* const> enumNames;            // for Enum
    std::shared_ptr<const FieldType> element;          // for List
    std::size_t fixedSize = 0;                         // for List from a fixed-size array; 0 = any size

    // Human-readable description for messages: "a number", "a reference to a Camera", ...
    [[nodiscard]] std::string describe() const;
};

// Conversion of one C++ field type to and from Value. Specialisations below cover every supported type.
template <class T, class Enable = void>
struct ValueTraits;

namespace detail {
template <class T, class = void>
struct HasTypeName : std::false_type {};
template <class T>
struct HasTypeName<T, std::void_t<decltype(T::kTypeName)>> : std::true_type {};
}  // namespace detail

template <>
struct ValueTraits<bool> {
    static FieldType type() { return {FieldKind::Bool}; }
    static Value toValue(bool b) { return Value(b); }
    static bool fromValue(const Value& v, bool& out, std::string& error) {
        if (!v.is<bool>()) return (error = "expected true or false, got " + std::string(v.kindName())), false;
        out = v.as<bool>();
        return true;
    }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static FieldType type() { return {FieldKind::Int}; }
    static Value toValue(T i) { return Value(static_cast<std::int64_t>(i)); }
    static bool fromValue(const Value& v, T& out, std::string& error) {
        if (!v.isNumber() || v.is<bool>()) return (error = "expected a whole number, got " + std::string(v.kindName())), false;
        if (v.is<double>() && v.as<double>() != static_cast<double>(v.toInt()))
            return (error = "expected a whole number, got " + std::to_string(v.as<double>())), false;
        const std::int64_t i = v.toInt();
        if (!std::in_range<T>(i)) return (error = "the number " + std::to_string(i) + " is out of range"), false;
        out = static_cast<T>(i);
        return true;
    }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static FieldType type() { return {FieldKind::Float}; }
    static Value toValue(T f) { return Value(static_cast<double>(f)); }
    static bool fromValue(const Value& v, T& out, std::string& error) {
        if (!v.isNumber() || v.is<bool>()) return (error = "expected a number, got " + std::string(v.kindName())), false;
        out = static_cast<T>(v.toDouble());
        return true;
    }
};

template <>
struct ValueTraits<std::string> {
    static FieldType type() { return {FieldKind::String}; }
    static Value toValue(const std::string& s) { return Value(s); }
    static bool fromValue(const Value& v, std::string& out, std::string& error) {
        if (!v.is<std::string>()) return (error = "expected a string, got " + std::string(v.kindName())), false;
        out = v.as<std::string>();
        return true;
    }
};

template <class T, FieldKind K>
struct PlainValueTraits {
    static FieldType type() { return {K}; }
    static Value toValue(const T& x) { return Value(x); }
    static bool fromValue(const Value& v, T& out, std::string& error) {
        if (!v.is<T>()) return (error = "expected " + type().describe() + ", got " + v.kindName()), false;
        out = v.as<T>();
        return true;
    }
};
template <> struct ValueTraits<Vec2> : PlainValueTraits<Vec2, FieldKind::Vec2> {};
template <> struct ValueTraits<Vec3> : PlainValueTraits<Vec3, FieldKind::Vec3> {};
template <> struct ValueTraits<Color> : PlainValueTraits<Color, FieldKind::Color> {};

template <>
struct ValueTraits<Quat> {
    static FieldType type() { return {FieldKind::Quat}; }
    static Value toValue(Quat q) { return Value(q); }
    // Accepts a quaternion or Euler angles in degrees.
    static bool fromValue(const Value& v, Quat& out, std::string& error) {
        if (v.is<Quat>()) return (out = v.as<Quat>()), true;
        if (v.is<Vec3>()) return (out = Quat::euler(v.as<Vec3>())), true;
        error = "expected Euler angles [x, y, z] or a quaternion [x, y, z, w], got " + std::string(v.kindName());
        return false;
    }
};

// A rectangle travels as the list [x, y, width, height].
template <>
struct ValueTraits<Rect> {
    static FieldType type() {
        FieldType t{FieldKind::List};
        t.element = std::make_shared<FieldType>(FieldKind::Float);
        t.fixedSize = 4;
        return t;
    }
    static Value toValue(Rect r) { return Value(Value::List{Value(r.x), Value(r.y), Value(r.width), Value(r.height)}); }
    static bool fromValue(const Value& v, Rect& out, std::string& error) {
        if (!v.is<Value::List>() || v.as<Value::List>().size() != 4)
            return (error = "expected a rectangle [x, y, width, height]"), false;
        const auto& l = v.as<Value::List>();
        for (const Value& n : l)
            if (!n.isNumber()) return (error = "expected a rectangle [x, y, width, height] of numbers"), false;
        out = {static_cast<float>(l[0].toDouble()), static_cast<float>(l[1].toDouble()),
               static_cast<float>(l[2].toDouble()), static_cast<float>(l[3].toDouble())};
        return true;
    }
};

template <>
struct ValueTraits<KeyCode> {
    static FieldType type() { return {FieldKind::Key}; }
    static Value toValue(KeyCode k) { return Value(static_cast<std::int64_t>(k)); }
    // Accepts a key code number (304) or a key name ("LeftShift").
    static bool fromValue(const Value& v, KeyCode& out, std::string& error);
};

template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E> && !std::is_same_v<E, KeyCode>>> {
    static FieldType type() {
        FieldType t{FieldKind::Enum};
        t.enumNames = std::span<const char* const>(EnumNames<E>::names.data(), EnumNames<E>::names.size());
        return t;
    }
    static Value toValue(E e) {
        const auto i = static_cast<std::size_t>(e);
        if (i < EnumNames<E>::names.size()) return Value(std::string(EnumNames<E>::names[i]));
        return Value(static_cast<std::int64_t>(i));
    }
    // Accepts a value's name or its number.
    static bool fromValue(const Value& v, E& out, std::string& error) {
        const auto& names = EnumNames<E>::names;
        if (v.is<std::string>()) {
            for (std::size_t i = 0; i < names.size(); ++i)
                if (v.as<std::string>() == names[i]) return (out = static_cast<E>(i)), true;
        } else if (v.is<std::int64_t>() && v.as<std::int64_t>() >= 0 &&
                   static_cast<std::size_t>(v.as<std::int64_t>()) < names.size()) {
            return (out = static_cast<E>(v.as<std::int64_t>())), true;
        }
        error = "expected " + type().describe();
        return false;
    }
};

template <>
struct ValueTraits<Ref<Object>> {
    static FieldType type() { return {FieldKind::ObjectRef}; }
    static Value toValue(const Ref<Object>& r) { return Value(r.get()); }
    static bool fromValue(const Value& v, Ref<Object>& out, std::string& error) {
        if (v.isNone()) return (out = nullptr), true;
        if (!v.is<Object*>()) return (error = "expected a reference to an object, got " + std::string(v.kindName())), false;
        out = v.as<Object*>();
        return true;
    }
};

template <>
struct ValueTraits<Ref<Transform>> {
    static FieldType type() { return {FieldKind::TransformRef}; }
    static Value toValue(const Ref<Transform>& r) { return Value(r ? &r->gameObject() : static_cast<Object*>(nullptr)); }
    static bool fromValue(const Value& v, Ref<Transform>& out, std::string& error) {
        if (v.isNone()) return (out = nullptr), true;
        if (!v.is<Object*>()) return (error = "expected a reference to a transform, got " + std::string(v.kindName())), false;
        Object* o = v.as<Object*>();
        out = o ? &o->transform() : nullptr;
        return true;
    }
};

template <class T>
struct ValueTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static FieldType type() {
        FieldType t{FieldKind::ComponentRef};
        if constexpr (detail::HasTypeName<T>::value) t.refType = T::kTypeName;
        else t.refType = "Component";
        t.acceptsComponent = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        return t;
    }
    static Value toValue(const Ref<T>& r) { return Value(static_cast<Component*>(r.get())); }
    static bool fromValue(const Value& v, Ref<T>& out, std::string& error) {
        if (v.isNone()) return (out = nullptr), true;
        if (!v.is<Component*>()) return (error = "expected " + type().describe() + ", got " + v.kindName()), false;
        Component* c = v.as<Component*>();
        if (!c) return (out = nullptr), true;
        T* t = dynamic_cast<T*>(c);
        if (!t) return (error = "expected " + type().describe() + ", got a " + std::string(c->typeName())), false;
        out = t;
        return true;
    }
};

template <class T>
struct ValueTraits<T*, std::enable_if_t<std::is_base_of_v<Resource, T>>> {
    static FieldType type() {
        FieldType t{FieldKind::Resource};
        if constexpr (detail::HasTypeName<T>::value) t.refType = T::kTypeName;
        else t.refType = "Resource";
        t.acceptsResource = [](const Resource* r) { return dynamic_cast<const T*>(r) != nullptr; };
        return t;
    }
    static Value toValue(T* r) { return Value(static_cast<Resource*>(r)); }
    static bool fromValue(const Value& v, T*& out, std::string& error) {
        if (v.isNone()) return (out = nullptr), true;
        if (!v.is<Resource*>()) return (error = "expected " + type().describe() + ", got " + v.kindName()), false;
        Resource* r = v.as<Resource*>();
        T* t = dynamic_cast<T*>(r);
        if (r && !t) return (error = "expected " + type().describe() + ", got the " + std::string(r->resourceType()) + " '" + r->name() + "'"), false;
        out = t;
        return true;
    }
};

template <class T>
struct ValueTraits<std::vector<T>> {
    static FieldType type() {
        FieldType t{FieldKind::List};
        t.element = std::make_shared<FieldType>(ValueTraits<T>::type());
        return t;
    }
    static Value toValue(const std::vector<T>& list) {
        Value::List out;
        out.reserve(list.size());
        for (const T& x : list) out.push_back(ValueTraits<T>::toValue(x));
        return Value(std::move(out));
    }
    static bool fromValue(const Value& v, std::vector<T>& out, std::string& error) {
        if (!v.is<Value::List>()) return (error = "expected a list, got " + std::string(v.kindName())), false;
        std::vector<T> items(v.as<Value::List>().size());
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!ValueTraits<T>::fromValue(v.as<Value::List>()[i], items[i], error))
                return (error = "[" + std::to_string(i) + "]: " + error), false;
        out = std::move(items);
        return true;
    }
};

template <class T, std::size_t N>
struct ValueTraits<std::array<T, N>> {
    static FieldType type() {
        FieldType t{FieldKind::List};
        t.element = std::make_shared<FieldType>(ValueTraits<T>::type());
        t.fixedSize = N;
        return t;
    }
    static Value toValue(const std::array<T, N>& list) {
        Value::List out;
        for (const T& x : list) out.push_back(ValueTraits<T>::toValue(x));
        return Value(std::move(out));
    }
    static bool fromValue(const Value& v, std::array<T, N>& out, std::string& error) {
        if (!v.is<Value::List>() || v.as<Value::List>().size() != N)
            return (error = "expected a list of " + std::to_string(N) + " items"), false;
        for (std::size_t i = 0; i < N; ++i)
            if (!ValueTraits<T>::fromValue(v.as<Value::List>()[i], out[i], error))
                return (error = "[" + std::to_string(i) + "]: " + error), false;
        return true;
    }
};

struct FieldInfo {
    std::string name;
    FieldType type;
    bool isPublic = true;
    std::function<Value(const Component&)> get;
    // Sets the field; on a value of the wrong type returns false and says why in error.
    std::function<bool(Component&, const Value&, std::string& error)> set;
};

// A list of parameterless handlers a component calls on an event (a button's press, release, click).
// Scene files bind methods of other components to it by name.
struct EventInfo {
    using Handler = std::function<void()>;
    std::string name;
    // Appends a handler to the component's list.
    std::function<void(Component&, Handler)> add;
    // The component's current handlers (for saving and inspection).
    std::function<const std::vector<Handler>&(const Component&)> handlers;
};

struct MethodInfo {
    std::string name;
    std::vector<FieldType> params;
    bool isStatic = false;  // class-wide: callable through any instance, or with no instance
    // Calls the method; on wrong arguments returns false and says why in error. result gets the return value.
    std::function<bool(Component*, std::span<const Value>, Value& result, std::string& error)> invoke;
};

class TypeRegistry;

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<EventInfo> events;

    // Field by name, here or in a base type, or nullptr.
    [[nodiscard]] const FieldInfo* findField(std::string_view fieldName) const;
    // Method by name, here or in a base type, or nullptr.
    [[nodiscard]] const MethodInfo* findMethod(std::string_view methodName) const;
    // Event by name, here or in a base type, or nullptr.
    [[nodiscard]] const EventInfo* findEvent(std::string_view eventName) const;
    // True if this type is typeName or derives from it.
    [[nodiscard]] bool isA(std::string_view typeName) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info, const TypeRegistry& registry) : info_(info), registry_(registry) {}

    // Declares that T derives from the registered component type B, inheriting its fields and methods.
    template <class B>
    TypeBuilder& base();

    // A public field: readable and settable by name.
    template <class F>
    TypeBuilder& field(std::string name, F T::*member) { return addField(std::move(name), member, true); }
    // A private field of the data model: readable by name only.
    template <class F>
    TypeBuilder& privateField(std::string name, F T::*member) { return addField(std::move(name), member, false); }
    // A field read and written through accessors (for state kept elsewhere, e.g. in a physics body).
    template <class F>
    TypeBuilder& property(std::string name, F (T::*getter)() const, void (T::*setter)(F)) {
        using V = std::remove_cvref_t<F>;
        FieldInfo f{std::move(name), ValueTraits<V>::type(), setter != nullptr, {}, {}};
        f.get = [getter](const Component& c) { return ValueTraits<V>::toValue((static_cast<const T&>(c).*getter)()); };
        if (setter)
            f.set = [setter](Component& c, const Value& v, std::string& error) {
                V x{};
                if (!ValueTraits<V>::fromValue(v, x, error)) return false;
                (static_cast<T&>(c).*setter)(x);
                return true;
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // An event: a list of handlers the component calls; scene files bind methods to it by name.
    TypeBuilder& event(std::string name, std::vector<std::function<void()>> T::*member) {
        EventInfo e{std::move(name), {}, {}};
        e.add = [member](Component& c, EventInfo::Handler h) { (static_cast<T&>(c).*member).push_back(std::move(h)); };
        e.handlers = [member](const Component& c) -> const std::vector<EventInfo::Handler>& {
            return static_cast<const T&>(c).*member;
        };
        info_.events.push_back(std::move(e));
        return *this;
    }

    // A named operation with any arguments of supported field types.
    template <class R, class... A>
    TypeBuilder& method(std::string name, R (T::*fn)(A...)) {
        MethodInfo m{std::move(name), {ValueTraits<std::remove_cvref_t<A>>::type()...}, false, {}};
        m.invoke = [fn](Component* c, std::span<const Value> args, Value& result, std::string& error) {
            if (!c) return (error = "needs an instance"), false;
            return call<R, A...>([&](auto&&... a) { return (static_cast<T*>(c)->*fn)(std::forward<decltype(a)>(a)...); },
                                 args, result, error);
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }
    template <class R, class... A>
    TypeBuilder& method(std::string name, R (T::*fn)(A...) const) {
        MethodInfo m{std::move(name), {ValueTraits<std::remove_cvref_t<A>>::type()...}, false, {}};
        m.invoke = [fn](Component* c, std::span<const Value> args, Value& result, std::string& error) {
            if (!c) return (error = "needs an instance"), false;
            return call<R, A...>([&](auto&&... a) { return (static_cast<T*>(c)->*fn)(std::forward<decltype(a)>(a)...); },
                                 args, result, error);
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }
    // A class-wide operation: callable through any instance of T, or with none.
    template <class R, class... A>
    TypeBuilder& staticMethod(std::string name, R (*fn)(A...)) {
        MethodInfo m{std::move(name), {ValueTraits<std::remove_cvref_t<A>>::type()...}, true, {}};
        m.invoke = [fn](Component*, std::span<const Value> args, Value& result, std::string& error) {
            return call<R, A...>([&](auto&&... a) { return fn(std::forward<decltype(a)>(a)...); }, args, result, error);
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

private:
    template <class F>
    TypeBuilder& addField(std::string name, F T::*member, bool isPublic) {
        FieldInfo f{std::move(name), ValueTraits<F>::type(), isPublic, {}, {}};
        f.get = [member](const Component& c) { return ValueTraits<F>::toValue(static_cast<const T&>(c).*member); };
        f.set = [member](Component& c, const Value& v, std::string& error) {
            return ValueTraits<F>::fromValue(v, static_cast<T&>(c).*member, error);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class... A, class Fn>
    static bool call(Fn&& fn, std::span<const Value> args, Value& result, std::string& error) {
        if (args.size() != sizeof...(A)) {
            error = "takes " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
            return false;
        }
        return callUnpacked<R, A...>(std::forward<Fn>(fn), args, result, error, std::index_sequence_for<A...>{});
    }
    template <class R, class... A, class Fn, std::size_t... I>
    static bool callUnpacked(Fn&& fn, std::span<const Value> args, Value& result, std::string& error,
                             std::index_sequence<I...>) {
        (void)args;  // unused when the method takes no arguments
        (void)error;
        std::tuple<std::remove_cvref_t<A>...> converted;
        bool ok = true;
        ((ok = ok && convertArg<std::remove_cvref_t<A>>(args[I], std::get<I>(converted), I, error)), ...);
        if (!ok) return false;
        if constexpr (std::is_void_v<R>) {
            fn(std::get<I>(converted)...);
            result = Value();
        } else {
            result = ValueTraits<std::remove_cvref_t<R>>::toValue(fn(std::get<I>(converted)...));
        }
        return true;
    }
    template <class V>
    static bool convertArg(const Value& v, V& out, std::size_t index, std::string& error) {
        if (ValueTraits<V>::fromValue(v, out, error)) return true;
        error = "argument " + std::to_string(index + 1) + ": " + error;
        return false;
    }

    TypeInfo& info_;
    const TypeRegistry& registry_;
};

// All registered component types. Built once at start-up, then only read.
class TypeRegistry : public WorldService {
public:
    // Registers T through its static reflect(TypeBuilder<T>&). Register base types before derived ones.
    template <class T>
    TypeInfo& add() {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::string(T::kTypeName);
        if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::make_unique<T>(); };
        TypeBuilder<T> builder(*info, *this);
        T::reflect(builder);
        return insert(std::move(info));
    }
    [[nodiscard]] const TypeInfo* find(std::string_view name) const;
    // The type of a live component (its registered name), or nullptr if it was never registered.
    [[nodiscard]] const TypeInfo* typeOf(const Component& c) const { return find(c.typeName()); }
    [[nodiscard]] std::vector<std::string> typeNames() const;

private:
    TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::base() {
    static_assert(std::is_base_of_v<B, T>, "base() names a class T does not derive from");
    const TypeInfo* b = registry_.find(B::kTypeName);
    assert(b && "register the base type before the derived one");
    info_.base = b;
    return *this;
}

// Reads a field by name from any component; returns false and an error if there is no such field.
bool readField(const TypeRegistry& types, const Component& c, std::string_view field, Value& out, std::string& error);
// Sets a public field by name; private fields and wrong types are refused with an error.
bool writeField(const TypeRegistry& types, Component& c, std::string_view field, const Value& value, std::string& error);
// Calls a named method of c (or a class-wide one) with arguments.
bool callMethod(const TypeRegistry& types, Component& c, std::string_view method, std::span<const Value> args,
                Value& result, std::string& error);

}  // namespace sw
